// The table of the well-known types' round trip: each row a value that the
// generated Go client sends through one echo method of the generated Express
// server, the body the server's handler must see, the answer it gives
// instead of the body (none: it answers the body) and the value Go must read
// back (none: the value sent; times compared with time.Time.Equal, a nil
// list or map the same as an empty one).
//
//	wktclient table PARAMS     the rows of this run, one JSON line each
//	wktclient send PARAMS URL  each row sent, one JSON line per outcome
//
// PARAMS is the plug-in parameter of the run ("" or "int64=string"): it
// picks the rows of the 64-bit integers. The credential of each call is the
// row's name, which the server's auth guard hands to the handler.
package main

import (
	"encoding/json"
	"math"
	"os"
	"reflect"
	"strings"
	"time"

	"example.com/apikit/e2e/wkt"
)

type row struct {
	name    string
	int64   string // the int64 parameter the row needs ("string", "number"), or "" for any
	arrives string
	answer  string
	call    func(c *wkt.Client) (got, want any, err error)
}

// echo sends sent through method; the value read and the one it must equal.
func echo[T any](method func(T) (*T, error), sent T, want []T) (any, any, error) {
	got, err := method(sent)
	if err != nil {
		return nil, nil, err
	}
	if len(want) > 0 {
		return *got, want[0], nil
	}
	return *got, sent, nil
}

func times(v wkt.Times, want ...wkt.Times) func(*wkt.Client) (any, any, error) {
	return func(c *wkt.Client) (any, any, error) { return echo(c.PutTimes, v, want) }
}

func wrapped(v wkt.Wrapped, want ...wkt.Wrapped) func(*wkt.Client) (any, any, error) {
	return func(c *wkt.Client) (any, any, error) { return echo(c.PutWrapped, v, want) }
}

func jsonKinds(v wkt.Json, want ...wkt.Json) func(*wkt.Client) (any, any, error) {
	return func(c *wkt.Client) (any, any, error) { return echo(c.PutJson, v, want) }
}

func nothing(v wkt.Nothing, want ...wkt.Nothing) func(*wkt.Client) (any, any, error) {
	return func(c *wkt.Client) (any, any, error) { return echo(c.PutNothing, v, want) }
}

func ids(v wkt.Ids, want ...wkt.Ids) func(*wkt.Client) (any, any, error) {
	return func(c *wkt.Client) (any, any, error) { return echo(c.PutIds, v, want) }
}

func ptr[T any](v T) *T { return &v }

// east: a zone hours and minutes east of UTC (west when negative).
func east(hours, minutes int) *time.Location {
	return time.FixedZone("", (hours*60+minutes)*60)
}

func dur(d time.Duration) *wkt.Duration { return ptr(wkt.Duration(d)) }

// valueRow: a Value holding one JSON kind, plain and as the oneof member.
// A null member is read back as a nil pointer, as encoding/json reads null
// into a pointer.
func valueRow(kind string, v any, text string) row {
	sent := wkt.Json{V: v, R_v: []any{v}, M_v: map[string]any{"k": v}, Pick: &wkt.Json_pick{Type: wkt.P_V, P_v: &v}}
	back := sent
	if v == nil {
		back.Pick = &wkt.Json_pick{Type: wkt.P_V}
	}
	return row{
		name: "value holding " + kind,
		arrives: `{"st": {}, "v": ` + text + `, "l": [], "r_st": [], "r_v": [` + text + `], "r_l": [],
			"m_st": {}, "m_v": {"k": ` + text + `}, "m_l": {},
			"pick": {"type": "p_v", "p_v": ` + text + `, "p_st": null, "p_l": null}}`,
		call: jsonKinds(sent, back),
	}
}

var rows = []row{
	{
		name: "times in UTC, whole seconds, durations at the ends of their range",
		arrives: `{"at": "2026-01-01T00:00:00Z", "took": "0s", "mask": "",
			"o_at": "2024-02-29T23:59:59Z", "o_took": "90s", "o_mask": "a.b,c_d",
			"r_at": ["0001-01-01T00:00:00Z", "9999-12-31T23:59:59.999999999Z"], "r_took": ["1s", "-1s"], "r_mask": ["", "x"],
			"m_at": {"k": "2000-02-29T12:00:00Z"}, "m_took": {"max": "9223372036.854775807s", "min": "-9223372036.854775808s"},
			"m_mask": {"k": "f"},
			"pick": {"type": "p_at", "p_at": "1970-01-01T00:00:00Z", "p_took": null, "p_mask": null}}`,
		call: times(wkt.Times{
			At: time.Date(2026, 1, 1, 0, 0, 0, 0, time.UTC), Took: 0, Mask: "",
			O_at: ptr(time.Date(2024, 2, 29, 23, 59, 59, 0, time.UTC)), O_took: dur(90 * time.Second), O_mask: ptr("a.b,c_d"),
			R_at:   []time.Time{time.Date(1, 1, 1, 0, 0, 0, 0, time.UTC), time.Date(9999, 12, 31, 23, 59, 59, 999999999, time.UTC)},
			R_took: []wkt.Duration{wkt.Duration(time.Second), wkt.Duration(-time.Second)}, R_mask: []string{"", "x"},
			M_at:   map[string]time.Time{"k": time.Date(2000, 2, 29, 12, 0, 0, 0, time.UTC)},
			M_took: map[string]wkt.Duration{"max": math.MaxInt64, "min": math.MinInt64},
			M_mask: map[string]string{"k": "f"},
			Pick:   &wkt.Times_pick{Type: wkt.P_AT, P_at: ptr(time.Unix(0, 0).UTC())},
		}),
	},
	{
		name: "times with fractional seconds and offsets, durations with fractions",
		arrives: `{"at": "2026-06-30T12:34:56.123456789+05:30", "took": "1.500s", "mask": "a",
			"o_at": "2026-01-01T00:00:00.5-08:00", "o_took": "-0.001500s",
			"r_at": ["2026-03-01T00:00:00.000000001+23:59", "2026-03-01T00:00:00.12-23:59"],
			"r_took": ["0.000000001s", "-9223372036.854775808s", "1.000000100s"], "r_mask": [],
			"m_at": {"east": "2025-12-31T23:59:59.999+14:00"}, "m_took": {"k": "0.250s"}, "m_mask": {},
			"pick": {"type": "p_took", "p_at": null, "p_took": "9223372036.854775807s", "p_mask": null}}`,
		call: times(wkt.Times{
			At: time.Date(2026, 6, 30, 12, 34, 56, 123456789, east(5, 30)), Took: wkt.Duration(1500 * time.Millisecond), Mask: "a",
			O_at: ptr(time.Date(2026, 1, 1, 0, 0, 0, 500000000, east(-8, 0))), O_took: dur(-1500 * time.Microsecond),
			R_at:   []time.Time{time.Date(2026, 3, 1, 0, 0, 0, 1, east(23, 59)), time.Date(2026, 3, 1, 0, 0, 0, 120000000, east(-23, -59))},
			R_took: []wkt.Duration{1, math.MinInt64, wkt.Duration(time.Second + 100)},
			M_at:   map[string]time.Time{"east": time.Date(2025, 12, 31, 23, 59, 59, 999000000, east(14, 0))},
			M_took: map[string]wkt.Duration{"k": wkt.Duration(250 * time.Millisecond)},
			Pick:   &wkt.Times_pick{Type: wkt.P_TOOK, P_took: dur(math.MaxInt64)},
		}),
	},
	{
		name: "a field mask as the oneof member, the optional times unset",
		arrives: `{"at": "0001-01-01T00:00:00Z", "took": "0s", "mask": "", "r_at": [], "r_took": [], "r_mask": [],
			"m_at": {}, "m_took": {}, "m_mask": {},
			"pick": {"type": "p_mask", "p_at": null, "p_took": null, "p_mask": "user.name,user.Email_2"}}`,
		call: times(wkt.Times{Pick: &wkt.Times_pick{Type: wkt.P_MASK, P_mask: ptr("user.name,user.Email_2")}}),
	},
	{
		name: "wrappers set to their zero values",
		arrives: `{"d": 0, "f": 0, "i32": 0, "u32": 0, "b": false, "s": "", "by": "", "o_s": "", "o_i32": 0,
			"r_s": [""], "r_by": [""], "m_d": {"z": 0}, "m_b": {"f": false},
			"pick": {"type": "p_s", "p_s": "", "p_i32": null}}`,
		call: wrapped(wkt.Wrapped{D: ptr(0.0), F: ptr(0.0), I32: ptr(int32(0)), U32: ptr(uint32(0)), B: ptr(false),
			S: ptr(""), By: &[]byte{}, O_s: ptr(""), O_i32: ptr(int32(0)), R_s: []string{""}, R_by: [][]byte{{}},
			M_d: map[string]float64{"z": 0}, M_b: map[string]bool{"f": false},
			Pick: &wkt.Wrapped_pick{Type: wkt.Wrapped_pick_type_P_S, P_s: ptr("")}}),
	},
	{
		name: "wrappers set",
		arrives: `{"d": -2.5e300, "f": 0.25, "i32": -2147483648, "u32": 4294967295, "b": true, "s": "h\u00e9llo \"q\"",
			"by": "AAH/", "o_s": "x", "o_i32": 2147483647, "r_s": ["a", "b"], "r_by": ["/w==", ""],
			"m_d": {"pi": 3.25}, "m_b": {"t": true}, "pick": {"type": "p_i32", "p_s": null, "p_i32": -1}}`,
		call: wrapped(wkt.Wrapped{D: ptr(-2.5e300), F: ptr(0.25), I32: ptr(int32(math.MinInt32)), U32: ptr(uint32(math.MaxUint32)),
			B: ptr(true), S: ptr("héllo \"q\""), By: &[]byte{0, 1, 255}, O_s: ptr("x"), O_i32: ptr(int32(math.MaxInt32)),
			R_s: []string{"a", "b"}, R_by: [][]byte{{255}, nil}, M_d: map[string]float64{"pi": 3.25}, M_b: map[string]bool{"t": true},
			Pick: &wkt.Wrapped_pick{Type: wkt.P_I32, P_i32: ptr(int32(-1))}}),
	},
	{
		name:    "wrappers unset",
		arrives: `{"r_s": [], "r_by": [], "m_d": {}, "m_b": {}, "pick": {"type": "p_s", "p_s": "x", "p_i32": null}}`,
		call:    wrapped(wkt.Wrapped{Pick: &wkt.Wrapped_pick{Type: wkt.Wrapped_pick_type_P_S, P_s: ptr("x")}}),
	},
	{
		name:    "wrappers null in the answer",
		arrives: `{"s": "set", "r_s": [], "r_by": [], "m_d": {}, "m_b": {}, "pick": {"type": "p_s", "p_s": "x", "p_i32": null}}`,
		answer: `{"d": null, "f": null, "i64": null, "u64": null, "i32": null, "u32": null, "b": null, "s": null, "by": null,
			"o_s": null, "o_i32": null, "r_s": [], "r_by": [], "m_d": {}, "m_b": {}, "pick": {"type": "p_s", "p_s": "x"}}`,
		call: wrapped(wkt.Wrapped{S: ptr("set"), Pick: &wkt.Wrapped_pick{Type: wkt.Wrapped_pick_type_P_S, P_s: ptr("x")}},
			wkt.Wrapped{Pick: &wkt.Wrapped_pick{Type: wkt.Wrapped_pick_type_P_S, P_s: ptr("x")}}),
	},
	{
		name: "Struct with nested lists and objects, ListValue with every kind",
		arrives: `{"st": {"n": 1.5, "s": "x", "b": true, "z": null, "list": [1, "two", [], {"deep": [null, {"k": false}]}],
				"obj": {"inner": {}, "e": []}},
			"v": {"a": [1, {"b": null}]}, "l": [null, false, 0, "", [], {}],
			"o_st": {"a": 1}, "o_v": "text", "o_l": [1],
			"r_st": [{}, {"k": ["v"]}], "r_v": [true, 2, "s", [], {}], "r_l": [[], [1, [2]]],
			"m_st": {"k": {"x": null}}, "m_v": {"num": -0.5, "obj": {"a": {}}}, "m_l": {"k": [[]]},
			"pick": {"type": "p_st", "p_st": {"a": {"b": [{}]}}, "p_v": null, "p_l": null}}`,
		call: jsonKinds(wkt.Json{
			St: map[string]any{"n": 1.5, "s": "x", "b": true, "z": nil,
				"list": []any{1.0, "two", []any{}, map[string]any{"deep": []any{nil, map[string]any{"k": false}}}},
				"obj":  map[string]any{"inner": map[string]any{}, "e": []any{}}},
			V:    map[string]any{"a": []any{1.0, map[string]any{"b": nil}}},
			L:    []any{nil, false, 0.0, "", []any{}, map[string]any{}},
			O_st: map[string]any{"a": 1.0}, O_v: "text", O_l: []any{1.0},
			R_st: []map[string]any{{}, {"k": []any{"v"}}}, R_v: []any{true, 2.0, "s", []any{}, map[string]any{}},
			R_l:  [][]any{{}, {1.0, []any{2.0}}},
			M_st: map[string]map[string]any{"k": {"x": nil}}, M_v: map[string]any{"num": -0.5, "obj": map[string]any{"a": map[string]any{}}},
			M_l:  map[string][]any{"k": {[]any{}}},
			Pick: &wkt.Json_pick{Type: wkt.P_ST, P_st: &map[string]any{"a": map[string]any{"b": []any{map[string]any{}}}}},
		}),
	},
	{
		name: "nil Struct and ListValue written as {} and []",
		arrives: `{"st": {}, "v": null, "l": [], "r_st": [], "r_v": [], "r_l": [], "m_st": {}, "m_v": {}, "m_l": {},
			"pick": {"type": "p_l", "p_st": null, "p_v": null, "p_l": []}}`,
		call: jsonKinds(wkt.Json{Pick: &wkt.Json_pick{Type: wkt.P_L, P_l: &[]any{}}}),
	},
	valueRow("null", nil, `null`),
	valueRow("a boolean", false, `false`),
	valueRow("a number", -1.25e-7, `-1.25e-7`),
	valueRow("a string", "a\u2028b", `"a\u2028b"`),
	valueRow("an array", []any{nil, []any{}}, `[null, []]`),
	valueRow("an object", map[string]any{"": map[string]any{}}, `{"": {}}`),
	{
		name: "Empty in every place",
		arrives: `{"e": {}, "o_e": {}, "r_e": [{}, {}], "m_e": {"k": {}},
			"pick": {"type": "p_e", "p_e": {}, "p_s": null}}`,
		call: nothing(wkt.Nothing{E: &wkt.Empty{}, O_e: &wkt.Empty{}, R_e: []wkt.Empty{{}, {}}, M_e: map[string]wkt.Empty{"k": {}},
			Pick: &wkt.Nothing_pick{Type: wkt.P_E, P_e: &wkt.Empty{}}}),
	},
	{
		name:    "Empty unset",
		arrives: `{"e": {}, "r_e": [], "m_e": {}, "pick": {"type": "p_s", "p_e": null, "p_s": ""}}`,
		call: nothing(wkt.Nothing{Pick: &wkt.Nothing_pick{Type: wkt.Nothing_pick_type_P_S, P_s: ptr("")}},
			wkt.Nothing{E: &wkt.Empty{}, Pick: &wkt.Nothing_pick{Type: wkt.Nothing_pick_type_P_S, P_s: ptr("")}}),
	},
	// 64-bit integers: numbers within 2^53 by default, texts in their
	// whole range with int64=string.
	{
		name:  "64-bit integers as numbers",
		int64: "number",
		arrives: `{"id": 9007199254740991, "uid": 9007199254740991, "o_id": -9007199254740991, "o_uid": 0,
			"r_id": [-9007199254740991, 0], "r_uid": [9007199254740991], "m_id": {"k": -1}, "m_uid": {"k": 9007199254740991},
			"w_id": -9007199254740991, "w_uid": 0, "pick": {"type": "p_uid", "p_id": null, "p_uid": 9007199254740991}}`,
		call: ids(wkt.Ids{Id: 1<<53 - 1, Uid: 1<<53 - 1, O_id: ptr(int64(-(1<<53 - 1))), O_uid: ptr(uint64(0)),
			R_id: []int64{-(1<<53 - 1), 0}, R_uid: []uint64{1<<53 - 1}, M_id: map[string]int64{"k": -1},
			M_uid: map[string]uint64{"k": 1<<53 - 1}, W_id: ptr(int64(-(1<<53 - 1))), W_uid: ptr(uint64(0)),
			Pick: &wkt.Ids_pick{Type: wkt.P_UID, P_uid: ptr(uint64(1<<53 - 1))}}),
	},
	{
		name:  "64-bit integers as texts at the ends of their ranges",
		int64: "string",
		arrives: `{"id": "9223372036854775807", "uid": "18446744073709551615", "o_id": "-9223372036854775808", "o_uid": "0",
			"r_id": ["-9223372036854775808", "9223372036854775807"], "r_uid": ["18446744073709551615", "0"],
			"m_id": {"k": "-9223372036854775808"}, "m_uid": {"k": "18446744073709551615"},
			"w_id": "9223372036854775807", "w_uid": "18446744073709551615",
			"pick": {"type": "p_id", "p_id": "-9223372036854775808", "p_uid": null}}`,
		call: ids(wkt.Ids{Id: math.MaxInt64, Uid: math.MaxUint64, O_id: ptr(int64(math.MinInt64)), O_uid: ptr(uint64(0)),
			R_id: []int64{math.MinInt64, math.MaxInt64}, R_uid: []uint64{math.MaxUint64, 0},
			M_id: map[string]int64{"k": math.MinInt64}, M_uid: map[string]uint64{"k": math.MaxUint64},
			W_id: ptr(int64(math.MaxInt64)), W_uid: ptr(uint64(math.MaxUint64)),
			Pick: &wkt.Ids_pick{Type: wkt.P_ID, P_id: ptr(int64(math.MinInt64))}}),
	},
}

// rowsOf: the rows of a run with the plug-in parameter params.
func rowsOf(params string) []row {
	mode := "number"
	for _, p := range strings.Split(params, ",") {
		if strings.HasPrefix(p, "int64=") {
			mode = strings.TrimPrefix(p, "int64=")
		}
	}
	var out []row
	for _, r := range rows {
		if r.int64 == "" || r.int64 == mode {
			out = append(out, r)
		}
	}
	return out
}

var timeType = reflect.TypeOf(time.Time{})

// same: deep equality with time.Time.Equal, nil lists and maps equal to
// empty ones.
func same(a, b reflect.Value) bool {
	if !a.IsValid() || !b.IsValid() {
		return a.IsValid() == b.IsValid()
	}
	if a.Type() != b.Type() {
		return false
	}
	if a.Type() == timeType {
		return a.Interface().(time.Time).Equal(b.Interface().(time.Time))
	}
	switch a.Kind() {
	case reflect.Pointer, reflect.Interface:
		if a.IsNil() || b.IsNil() {
			return a.IsNil() == b.IsNil()
		}
		return same(a.Elem(), b.Elem())
	case reflect.Struct:
		for i := 0; i < a.NumField(); i++ {
			if !same(a.Field(i), b.Field(i)) {
				return false
			}
		}
		return true
	case reflect.Slice:
		if a.Len() != b.Len() {
			return false
		}
		for i := 0; i < a.Len(); i++ {
			if !same(a.Index(i), b.Index(i)) {
				return false
			}
		}
		return true
	case reflect.Map:
		if a.Len() != b.Len() {
			return false
		}
		for _, k := range a.MapKeys() {
			if !same(a.MapIndex(k), b.MapIndex(k)) {
				return false
			}
		}
		return true
	default:
		return a.Interface() == b.Interface()
	}
}

type outcome struct {
	Row   string `json:"row"`
	Error string `json:"error,omitempty"`
	Same  bool   `json:"same"`
	Got   string `json:"got,omitempty"`
}

func main() {
	out := json.NewEncoder(os.Stdout)
	write := func(v any) {
		if err := out.Encode(v); err != nil {
			panic(err)
		}
	}
	switch os.Args[1] {
	case "table":
		for _, r := range rowsOf(os.Args[2]) {
			var answer json.RawMessage
			if r.answer != "" {
				answer = json.RawMessage(r.answer)
			}
			write(map[string]any{"name": r.name, "arrives": json.RawMessage(r.arrives), "answer": answer})
		}
	case "send":
		for _, r := range rowsOf(os.Args[2]) {
			name := r.name
			client := wkt.NewClient(wkt.ClientParams{
				BaseURL:         os.Args[3],
				RetrieveRowAuth: func() (string, error) { return name, nil },
			})
			got, want, err := r.call(client)
			o := outcome{Row: r.name}
			if err != nil {
				o.Error = err.Error()
			} else {
				o.Same = same(reflect.ValueOf(got), reflect.ValueOf(want))
				text, _ := json.Marshal(got)
				o.Got = string(text)
			}
			write(o)
		}
	default:
		panic("unknown command " + os.Args[1])
	}
}
