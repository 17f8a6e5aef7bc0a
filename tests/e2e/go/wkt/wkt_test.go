// The JSON of Timestamp and Duration fields in go/types.go of the golden run
// well_known: written and read back unchanged.
package wkt

import (
	"encoding/json"
	"math"
	"testing"
	"time"
)

func TestTimestampsRoundTrip(t *testing.T) {
	for _, text := range []string{
		"2026-01-01T00:00:00Z",
		"2024-02-29T23:59:59.5Z",
		"2026-06-30T12:34:56.123456789+05:30",
		"0001-01-01T00:00:00-23:59",
	} {
		at, err := time.Parse(time.RFC3339Nano, text)
		if err != nil {
			t.Fatal(err)
		}
		in := Times{At: at, O_at: &at, R_at: []time.Time{at}, M_at: map[string]time.Time{"a": at},
			Pick: &Times_pick{Type: P_AT, P_at: &at}, Own: &Timestamp{}}
		b, err := json.Marshal(in)
		if err != nil {
			t.Fatal(err)
		}
		var out Times
		if err := json.Unmarshal(b, &out); err != nil {
			t.Fatalf("%s: %v", b, err)
		}
		for _, got := range []time.Time{out.At, *out.O_at, out.R_at[0], out.M_at["a"], *out.Pick.P_at} {
			if !got.Equal(at) {
				t.Errorf("%s: got %v, want %v", text, got, at)
			}
		}
	}
}

func TestDurationsAsText(t *testing.T) {
	for _, c := range []struct {
		d    time.Duration
		text string
	}{
		{0, `"0s"`},
		{time.Second, `"1s"`},
		{1500 * time.Millisecond, `"1.500s"`},
		{-1500 * time.Microsecond, `"-0.001500s"`},
		{time.Nanosecond, `"0.000000001s"`},
		{math.MaxInt64, `"9223372036.854775807s"`},
		{math.MinInt64, `"-9223372036.854775808s"`},
	} {
		b, err := json.Marshal(Duration(c.d))
		if err != nil || string(b) != c.text {
			t.Errorf("%v: wrote %s (%v), want %s", c.d, b, err, c.text)
		}
		var back Duration
		if err := json.Unmarshal([]byte(c.text), &back); err != nil || time.Duration(back) != c.d {
			t.Errorf("%s: read %v (%v), want %v", c.text, time.Duration(back), err, c.d)
		}
	}
	for _, text := range []string{`"1.5"`, `"01s"`, `"1.0000000001s"`, `"9223372036.854775808s"`,
		`"-9223372036.854775809s"`, `"99999999999s"`, `"1.s"`, `".5s"`, `"+1s"`, `"s"`, `"-s"`, `""`, `1`} {
		var d Duration
		if err := json.Unmarshal([]byte(text), &d); err == nil {
			t.Errorf("%s: read as %v, want an error", text, time.Duration(d))
		}
	}
}
