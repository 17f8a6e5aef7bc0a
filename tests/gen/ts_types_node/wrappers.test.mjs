// Runs the validator of wrappers.proto on values parsed from JSON text: a
// wrapper alone may be absent or null; in a list, a map or a oneof it is
// the kind it wraps.
import assert from 'node:assert/strict'
import { test } from 'node:test'

import * as T from './out/types.js'

const validWraps = () => ({
  r_d: [], r_f: [], r_i64: [], r_u64: [], r_i32: [], r_u32: [], r_b: [], r_s: [], r_by: [],
  m_d: {}, m_f: {}, m_i64: {}, m_u64: {}, m_i32: {}, m_u32: {}, m_b: {}, m_s: {}, m_by: {},
  pick: { type: 'p_b', p_b: true },
})

const withText = (member, text) => {
  const o = validWraps()
  o[member] = '@@'
  return JSON.parse(JSON.stringify(o).replace('"@@"', text))
}

const check = (value, want) => {
  const err = T.WrapsValidate(value)
  if (want === null) {
    assert.equal(err, null)
  } else {
    assert.ok(err instanceof Error, `expected an Error: ${want}`)
    assert.equal(err.message, want)
  }
}

// Per wrapper: the suffix of its fields, JSON texts that pass and that fail,
// and the reason of a failure (the wrapped kind's).
const wrappers = [
  { kind: 'DoubleValue', n: 'd', good: ['0', '-2.5', '1e300'], bad: ['1e400', '"1"', 'true', '{}'], reason: 'is not a number' },
  { kind: 'FloatValue', n: 'f', good: ['0', '1.5'], bad: ['-1e400', '"1.5"', 'false', '[]'], reason: 'is not a number' },
  { kind: 'Int64Value', n: 'i64', good: ['0', '-9007199254740991'], bad: ['1.5', '9007199254740993', '"5"', '{}'],
    reason: 'is not an integer' },
  { kind: 'UInt64Value', n: 'u64', good: ['0', '9007199254740991'], bad: ['-1', '0.5', '"1"', 'false'], reason: 'is not a uint64' },
  { kind: 'Int32Value', n: 'i32', good: ['-2147483648', '2147483647'], bad: ['2147483648', '1.5', '"1"', 'true'],
    reason: 'is not an int32' },
  { kind: 'UInt32Value', n: 'u32', good: ['0', '4294967295'], bad: ['-1', '4294967296', '"0"', '[]'], reason: 'is not a uint32' },
  { kind: 'BoolValue', n: 'b', good: ['true', 'false'], bad: ['0', '""', '"true"'], reason: 'is not a boolean' },
  { kind: 'StringValue', n: 's', good: ['""', '"x"'], bad: ['0', 'false', '{}', '[]'], reason: 'is not a string' },
  { kind: 'BytesValue', n: 'by', good: ['""', '"AQI="', '"AAEC"'], bad: ['"AQI"', '"a b="', '0', 'true'], reason: 'is not base64' },
]

// Per place: the member, the text holding one value V, its error's path,
// and whether null passes there.
const places = [
  { place: 'plain', member: (n) => n, text: (v) => v, at: (n) => n, nullable: true },
  { place: 'optional', member: (n) => `o_${n}`, text: (v) => v, at: (n) => `o_${n}`, nullable: true },
  { place: 'repeated', member: (n) => `r_${n}`, text: (v, good) => `[${good},${v}]`, at: (n) => `r_${n}[1]` },
  { place: 'map', member: (n) => `m_${n}`, text: (v, good) => `{"a":${good},"b":${v}}`, at: (n) => `m_${n}['b']` },
  { place: 'oneof', member: () => 'pick', text: (v, _, n) => `{"type":"p_${n}","p_${n}":${v}}`, at: (n) => `pick.p_${n}` },
]

test('WrapsValidate: every wrapper unset', () => check(validWraps(), null))

for (const w of wrappers) {
  for (const p of places) {
    const member = p.member(w.n)
    test(`WrapsValidate: ${w.kind}, ${p.place}`, () => {
      for (const v of w.good) check(withText(member, p.text(v, w.good[0], w.n)), null)
      for (const v of w.bad) {
        check(withText(member, p.text(v, w.good[0], w.n)), `Wraps::root..${p.at(w.n)}: ${w.reason}`)
      }
      const withNull = withText(member, p.text('null', w.good[0], w.n))
      check(withNull, p.nullable ? null : `Wraps::root..${p.at(w.n)}: ${w.reason}`)
    })
  }
}

test('WrapsValidate: every plain and optional wrapper null', () => {
  const o = validWraps()
  for (const w of wrappers) {
    o[w.n] = null
    o[`o_${w.n}`] = null
  }
  check(JSON.parse(JSON.stringify(o)), null)
})

test('WrapsValidate: an optional wrapper the options require is checked when absent', () => {
  assert.equal(T.WrapsValidate(validWraps(), { checkOptionalsAreSet: ['o_i32'] })?.message,
    'Wraps::root..o_i32: is not an int32')
  assert.equal(T.WrapsValidate(withText('o_i32', 'null'), { checkOptionalsAreSet: ['o_i32'] }), null)
})
