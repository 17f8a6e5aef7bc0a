// The JSON of 64-bit integers in go/types.go of the golden run int64_string
// (int64=string): decimal texts in every place, read back equal; numbers
// and texts the validators refuse are refused by UnmarshalJSON in lists and
// maps; encoding/json's string option, which plain, optional and oneof
// fields use, as Go itself applies it; and nil Struct and ListValue items
// written as {} and [].
package ids

import (
	"encoding/json"
	"math"
	"reflect"
	"strings"
	"testing"
)

func full() Ids {
	i, u := int64(math.MaxInt64), uint64(math.MaxUint64)
	low := int64(math.MinInt64)
	return Ids{
		I64: i, S64: low, Sf64: i, U64: u, F64: u,
		O_i64: &low, O_s64: &i, O_u64: &u, O_f64: &u,
		R_i64: []int64{i, low, 0}, R_sf64: []int64{i}, R_u64: []uint64{u, 0}, R_f64: []uint64{u},
		M_i64: map[string]int64{"a": i, "b": low}, M_s64: map[int64]int64{low: i},
		M_u64: map[uint64]uint64{u: u}, M_f64: map[int32]uint64{-1: u},
		W_i64: &low, W_u64: &u, O_w_i64: &i,
		R_w_u64: []uint64{u}, M_w_i64: map[string]int64{"w": low},
		Pick:  &Ids_pick{Type: P_W_U64, P_w_u64: &u},
		Part:  &Ids_Part{Id: i, Counts: []uint64{u, 1}},
		Parts: []Ids_Part{{Id: low, Counts: []uint64{u}}},
	}
}

// Every 64-bit value of the JSON text: a string in every place, none a number.
func numbersIn(v any, at string, found *[]string) {
	switch x := v.(type) {
	case float64:
		*found = append(*found, at)
	case map[string]any:
		for k, item := range x {
			if k != "type" {
				numbersIn(item, at+"."+k, found)
			}
		}
	case []any:
		for _, item := range x {
			numbersIn(item, at+"[]", found)
		}
	}
}

func TestTextsInEveryPlaceReadBackEqual(t *testing.T) {
	in := full()
	b, err := json.Marshal(in)
	if err != nil {
		t.Fatal(err)
	}
	for _, text := range []string{`"i64":"9223372036854775807"`, `"s64":"-9223372036854775808"`,
		`"u64":"18446744073709551615"`, `"r_i64":["9223372036854775807","-9223372036854775808","0"]`,
		`"m_s64":{"-9223372036854775808":"9223372036854775807"}`, `"m_f64":{"-1":"18446744073709551615"}`,
		`"p_w_u64":"18446744073709551615"`, `"counts":["18446744073709551615","1"]`,
		`"w_i64":"-9223372036854775808"`, `"o_w_i64":"9223372036854775807"`} {
		if !strings.Contains(string(b), text) {
			t.Errorf("%s does not hold %s", b, text)
		}
	}
	var tree any
	if err := json.Unmarshal(b, &tree); err != nil {
		t.Fatal(err)
	}
	var found []string
	numbersIn(tree, "", &found)
	if len(found) > 0 {
		t.Errorf("numbers at %v in %s", found, b)
	}
	var out Ids
	if err := json.Unmarshal(b, &out); err != nil {
		t.Fatalf("%s: %v", b, err)
	}
	if !reflect.DeepEqual(out, in) {
		t.Errorf("read back %+v, want %+v", out, in)
	}
}

func TestOneofMembersAsTexts(t *testing.T) {
	i, u := int64(math.MaxInt64), uint64(math.MaxUint64)
	for _, pick := range []Ids_pick{{Type: P_I64, P_i64: &i}, {Type: P_F64, P_f64: &u}, {Type: P_W_U64, P_w_u64: &u}} {
		in := full()
		in.Pick = &pick
		b, err := json.Marshal(in)
		if err != nil {
			t.Fatal(err)
		}
		var out Ids
		if err := json.Unmarshal(b, &out); err != nil || !reflect.DeepEqual(out, in) {
			t.Errorf("%s: read back %+v (%v)", b, out.Pick, err)
		}
	}
}

// Nil lists and maps are written empty; null reads as nil, an absent key
// leaves the field as it was.
func TestNilAndNullLists(t *testing.T) {
	in := full()
	in.R_i64, in.M_u64 = nil, nil
	b, err := json.Marshal(in)
	if err != nil {
		t.Fatal(err)
	}
	if !strings.Contains(string(b), `"r_i64":[]`) || !strings.Contains(string(b), `"m_u64":{}`) {
		t.Errorf("%s: want \"r_i64\":[] and \"m_u64\":{}", b)
	}
	out := full()
	if err := json.Unmarshal([]byte(`{"r_i64":null,"m_u64":null}`), &out); err != nil {
		t.Fatal(err)
	}
	if out.R_i64 != nil || out.M_u64 != nil || len(out.R_u64) != 2 || len(out.M_i64) != 2 {
		t.Errorf("read %v %v %v %v", out.R_i64, out.M_u64, out.R_u64, out.M_i64)
	}
}

// In lists and maps exactly the validators' texts: no number, no other text.
func TestListsAndMapsRefuseWhatTheValidatorsRefuse(t *testing.T) {
	for _, text := range []string{
		`{"r_i64":[1]}`, `{"r_i64":["1",2]}`, `{"m_i64":{"a":1}}`, `{"r_u64":[1]}`, `{"m_u64":{"1":1}}`,
		`{"m_f64":{"1":9007199254740993}}`, `{"r_w_u64":[0]}`, `{"m_w_i64":{"a":-1}}`, `{"part":{"counts":[1]}}`,
		`{"parts":[{"counts":[1]}]}`, `{"r_i64":[null]}`, `{"r_i64":"1"}`, `{"m_i64":["1"]}`,
		`{"r_i64":["1e3"]}`, `{"r_i64":["01"]}`, `{"r_i64":["-0"]}`, `{"r_i64":["+1"]}`, `{"r_i64":[" 1"]}`,
		`{"r_i64":["9223372036854775808"]}`, `{"r_sf64":["-9223372036854775809"]}`, `{"m_s64":{"1":""}}`,
		`{"r_u64":["-0"]}`, `{"r_u64":["-1"]}`, `{"r_f64":["18446744073709551616"]}`, `{"m_u64":{"1":"01"}}`,
	} {
		var out Ids
		if err := json.Unmarshal([]byte(text), &out); err == nil {
			t.Errorf("%s: read as %+v, want an error", text, out)
		}
	}
	var out Ids
	if err := json.Unmarshal([]byte(`{"r_i64":["-9223372036854775808","0"],"m_u64":{"0":"18446744073709551615"}}`), &out); err != nil {
		t.Errorf("the ends of the range: %v", err)
	}
}

// encoding/json's string option as Go applies it to plain, pointer and
// oneof member fields: it writes the decimal text (a nil pointer with
// omitempty not at all, a nil oneof member as null), reads a text or
// null, and refuses a number. Go also reads "01" and "-0" there, which
// the validators refuse.
func TestStringOptionAsGoAppliesIt(t *testing.T) {
	u := uint64(math.MaxUint64)
	b, err := json.Marshal(Ids_pick{Type: P_F64, P_f64: &u})
	if err != nil || string(b) != `{"type":"p_f64","p_f64":"18446744073709551615","p_i64":null,"p_s":null,"p_w_u64":null}` {
		t.Errorf("oneof: wrote %s (%v)", b, err)
	}
	in := full()
	in.O_i64, in.W_u64 = nil, nil
	b, err = json.Marshal(in)
	if err != nil || strings.Contains(string(b), `"o_i64"`) || strings.Contains(string(b), `"w_u64"`) {
		t.Errorf("nil pointers with omitempty: wrote %s (%v)", b, err)
	}
	for _, c := range []struct {
		text string
		ok   bool
		want func(Ids) bool
	}{
		{`{"i64":"-9223372036854775808"}`, true, func(v Ids) bool { return v.I64 == math.MinInt64 }},
		{`{"o_u64":"18446744073709551615"}`, true, func(v Ids) bool { return *v.O_u64 == math.MaxUint64 }},
		{`{"w_i64":null,"o_w_i64":null}`, true, func(v Ids) bool { return v.W_i64 == nil && v.O_w_i64 == nil }},
		{`{"pick":{"type":"p_i64","p_i64":"-1"}}`, true, func(v Ids) bool { return *v.Pick.P_i64 == -1 }},
		{`{"i64":"01","s64":"-0"}`, true, func(v Ids) bool { return v.I64 == 1 && v.S64 == 0 }},
		{`{"i64":1}`, false, nil},
		{`{"o_u64":1}`, false, nil},
		{`{"w_i64":-1}`, false, nil},
		{`{"pick":{"type":"p_i64","p_i64":1}}`, false, nil},
		{`{"u64":"-1"}`, false, nil},
		{`{"i64":"9223372036854775808"}`, false, nil},
		{`{"i64":"1e3"}`, false, nil},
		{`{"i64":"+1"}`, false, nil},
		{`{"i64":" 1"}`, false, nil},
	} {
		var out Ids
		err := json.Unmarshal([]byte(c.text), &out)
		if (err == nil) != c.ok || (c.ok && !c.want(out)) {
			t.Errorf("%s: read %+v (%v), want ok=%v", c.text, out, err, c.ok)
		}
	}
}

func TestNilStructAndListValueItemsAreEmpty(t *testing.T) {
	in := Json{
		R_st: []map[string]any{nil, {"a": 1.0}}, R_l: [][]any{nil, {"x"}},
		M_st: map[string]map[string]any{"k": nil}, M_l: map[uint64][]any{7: nil},
	}
	b, err := json.Marshal(in)
	want := `{"m_l":{"7":[]},"m_st":{"k":{}},"r_l":[[],["x"]],"r_st":[{},{"a":1}]}`
	if err != nil || string(b) != want {
		t.Errorf("wrote %s (%v), want %s", b, err, want)
	}
	if in.R_st[0] != nil || in.R_l[0] != nil || in.M_st["k"] != nil || in.M_l[7] != nil {
		t.Errorf("the value itself changed: %+v", in)
	}
	b, err = json.Marshal(Json{})
	if want := `{"m_l":{},"m_st":{},"r_l":[],"r_st":[]}`; err != nil || string(b) != want {
		t.Errorf("nil lists and maps: wrote %s (%v), want %s", b, err, want)
	}
}
