// Runs the validator of wkt.proto on values parsed from JSON text:
// Timestamp, Duration and FieldMask in every place they are checked, with
// the near misses of each.
import assert from 'node:assert/strict'
import { test } from 'node:test'

import * as T from './out/types.js'

const T0 = '"2026-01-01T00:00:00Z"'
const D0 = '"1s"'
const F0 = '"a.b"'

const valid = () => ({
  t: JSON.parse(T0), d: JSON.parse(D0), f: JSON.parse(F0),
  rt: [], rd: [], rf: [], mt: {}, md: {}, mf: {},
  pick: { type: 'pt', pt: JSON.parse(T0) },
})

const withText = (member, text) => {
  const o = valid()
  o[member] = '@@'
  return JSON.parse(JSON.stringify(o).replace('"@@"', text))
}

const check = (value, want) => {
  const err = T.TimesValidate(value)
  if (want === null) {
    assert.equal(err, null)
  } else {
    assert.ok(err instanceof Error, `expected an Error: ${want}`)
    assert.equal(err.message, want)
  }
}

const kinds = [
  { kind: 'Timestamp', n: 't', one: T0, reason: 'is not an RFC 3339 timestamp',
    good: [T0, '"2024-02-29T00:00:00Z"', '"2000-02-29T23:59:59Z"', '"0001-01-01T00:00:00Z"',
      '"9999-12-31T23:59:59.999999999Z"', '"2026-04-30T12:00:00.5Z"', '"2026-01-01T00:00:00.123456789+05:30"',
      '"2026-01-01T00:00:00-23:59"', '"2026-01-31T00:00:00+00:00"'],
    bad: ['"2026-02-30T00:00:00Z"', '"2026-01-01t00:00:00z"', '"2026-01-01T00:00:00z"', '"2026-01-01t00:00:00Z"',
      '"2026-01-01T00:00:60Z"', '"2023-02-29T00:00:00Z"', '"1900-02-29T00:00:00Z"', '"2026-04-31T00:00:00Z"',
      '"2026-13-01T00:00:00Z"', '"2026-00-01T00:00:00Z"', '"2026-01-00T00:00:00Z"', '"0000-01-01T00:00:00Z"',
      '"2026-01-01T24:00:00Z"', '"2026-01-01T00:60:00Z"', '"2026-01-01T00:00:00.Z"',
      '"2026-01-01T00:00:00.1234567890Z"', '"2026-01-01T00:00:00+24:00"', '"2026-01-01T00:00:00+05:60"',
      '"2026-01-01T00:00:00+0530"', '"2026-01-01T00:00:00"', '"2026-01-01 00:00:00Z"', '"2026-1-01T00:00:00Z"',
      '" 2026-01-01T00:00:00Z"', '"2026-01-01T00:00:00Z\\n"', '"２026-01-01T00:00:00Z"', '0', 'null', '""', '{}'] },
  { kind: 'Duration', n: 'd', one: D0, reason: 'is not a duration',
    good: [D0, '"0s"', '"-1s"', '"1.5s"', '"0.000000001s"', '"1.123456789s"', '"9223372036s"',
      '"9223372036.854775807s"', '"-9223372036.854775808s"', '"-9223372036.8s"', '"9223372035.999999999s"'],
    bad: ['"1.5"', '"01s"', '"1.0000000001s"', '"9223372036.854775808s"', '"-9223372036.854775809s"',
      '"9223372037s"', '"10000000000s"', '"99999999999999999999s"', '"1.s"', '".5s"', '"+1s"', '"1S"',
      '"1 s"', '"1e3s"', '"s"', '"-s"', '""', '1', 'null', '{}'] },
  { kind: 'FieldMask', n: 'f', one: F0, reason: 'is not a field mask',
    good: ['""', F0, '"a"', '"a,b.c"', '"_x.y_1,Z"', '"user.display_name,photo"'],
    bad: ['"a,"', '",a"', '"a..b"', '"a.b."', '"1a"', '"a, b"', '"a-b"', '"a,,b"', '"a.1"', '0', 'null', '{}'] },
]

const places = [
  { place: 'plain', member: (n) => n, text: (v) => v, at: (n) => n },
  { place: 'optional', member: (n) => `o${n}`, text: (v) => v, at: (n) => `o${n}` },
  { place: 'repeated', member: (n) => `r${n}`, text: (v, one) => `[${one},${v}]`, at: (n) => `r${n}[1]` },
  { place: 'map', member: (n) => `m${n}`, text: (v, one) => `{"a":${one},"b":${v}}`, at: (n) => `m${n}['b']` },
  { place: 'oneof', member: () => 'pick', text: (v, _, n) => `{"type":"p${n}","p${n}":${v}}`, at: (n) => `pick.p${n}` },
]

for (const k of kinds) {
  for (const p of places) {
    test(`${k.kind} ${p.place}: the good texts pass, each near miss is refused at its place`, () => {
      for (const v of k.good) check(withText(p.member(k.n), p.text(v, k.one, k.n)), null)
      for (const v of k.bad) {
        // An optional field may be absent, not null: null is refused too.
        check(withText(p.member(k.n), p.text(v, k.one, k.n)), `Times::root..${p.at(k.n)}: ${k.reason}`)
      }
    })
  }
}

test('an absent optional passes; an absent plain field is refused', () => {
  check(valid(), null)
  const o = valid()
  delete o.t
  check(o, 'Times::root..t: is not an RFC 3339 timestamp')
})
