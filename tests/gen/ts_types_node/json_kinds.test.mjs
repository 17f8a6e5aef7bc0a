// Runs the validator of json_kinds.proto on values parsed from JSON text:
// Struct an object, ListValue an array, Value any JSON value; none holds an
// own key __proto__ at any depth or nests past level 64.
import assert from 'node:assert/strict'
import { test } from 'node:test'

import * as T from './out/types.js'

const validJson = () => ({
  st: {}, v: null, l: [],
  r_st: [], r_v: [], r_l: [], m_st: {}, m_v: {}, m_l: {},
  pick: { type: 'p_v', p_v: 0 },
})

const withText = (member, text) => {
  const o = validJson()
  o[member] = '@@'
  return JSON.parse(JSON.stringify(o).replace('"@@"', text))
}

const check = (value, want) => {
  const err = T.JsonKindsValidate(value)
  if (want === null) {
    assert.equal(err, null)
  } else {
    assert.ok(err instanceof Error, `expected an Error: ${want}`)
    assert.equal(err.message, want)
  }
}

const proto = '{"a":[1,{"b":{"__proto__":{"x":1}}}]}'
const protoList = '[1,[{"a":{"__proto__":null}}]]'

// Per kind: the suffix of its fields, texts that pass and fail, and the
// reason of a failure of its shape.
const kinds = [
  { kind: 'Struct', n: 'st', good: ['{}', '{"a":[1,"x",{"b":null}],"c":{"d":[[true]]}}'],
    bad: ['[]', '[{"a":1}]', 'null', '"x"', '0', 'true'], reason: 'is not an object or is null', deep: proto },
  { kind: 'ListValue', n: 'l', good: ['[]', '[1,"x",null,{"a":[{}]},[[false]]]'],
    bad: ['{}', '{"0":1}', 'null', '"[]"', '0'], reason: 'is not an array', deep: protoList },
  { kind: 'Value', n: 'v', good: ['null', '0', '"x"', 'false', '{"a":{"b":[1]}}', '[[],{}]'],
    bad: [], reason: '', deep: proto },
]

const places = [
  { place: 'plain', member: (n) => n, text: (v) => v, at: (n) => n },
  { place: 'optional', member: (n) => `o_${n}`, text: (v) => v, at: (n) => `o_${n}` },
  { place: 'repeated', member: (n) => `r_${n}`, text: (v, good) => `[${good},${v}]`, at: (n) => `r_${n}[1]` },
  { place: 'map', member: (n) => `m_${n}`, text: (v, good) => `{"a":${good},"b":${v}}`, at: (n) => `m_${n}['b']` },
  { place: 'oneof', member: () => 'pick', text: (v, _, n) => `{"type":"p_${n}","p_${n}":${v}}`, at: (n) => `pick.p_${n}` },
]

for (const k of kinds) {
  for (const p of places) {
    const member = p.member(k.n)
    const text = (v) => p.text(v, k.good[0], k.n)
    test(`JsonKindsValidate: ${k.kind}, ${p.place}`, () => {
      for (const v of k.good) check(withText(member, text(v)), null)
      for (const v of k.bad) check(withText(member, text(v)), `JsonKinds::root..${p.at(k.n)}: ${k.reason}`)
      check(withText(member, text(k.deep)), `JsonKinds::root..${p.at(k.n)}: has the key __proto__`)
    })
  }
}

// A value n levels deep in the field: n - 1 arrays around an empty one.
const nested = (n) => '['.repeat(n) + ']'.repeat(n)
const cases = [
  ['every optional absent', validJson(), null],
  ['a required Value absent', (() => { const o = validJson(); delete o.v; return o })(), 'JsonKinds::root..v: is missing'],
  ['a oneof Value absent', withText('pick', '{"type":"p_v"}'), 'JsonKinds::root..pick.p_v: is missing'],
  ['a required Struct absent', (() => { const o = validJson(); delete o.st; return o })(),
    'JsonKinds::root..st: is not an object or is null'],
  ['a required ListValue absent', (() => { const o = validJson(); delete o.l; return o })(),
    'JsonKinds::root..l: is not an array'],
  ['__proto__ at the top of a Struct', withText('st', '{"__proto__":{}}'), 'JsonKinds::root..st: has the key __proto__'],
  ['__proto__ as a text is no key', withText('st', '{"a":"__proto__","b":["__proto__"]}'), null],
  ['a Value 63 levels deep', withText('v', nested(63)), null],
  ['a Value 64 levels deep', withText('v', nested(64)), 'JsonKinds::root..v: is nested too deep'],
  ['a list item 62 levels deep', withText('r_l', `[${nested(62)}]`), null],
  ['a list item 63 levels deep', withText('r_l', `[${nested(63)}]`), 'JsonKinds::root..r_l[0]: is nested too deep'],
  ['a Value 9000 levels deep', withText('v', nested(9000)), 'JsonKinds::root..v: is nested too deep'],
]
for (const [name, value, want] of cases) {
  test(`JsonKindsValidate: ${name}`, () => check(value, want))
}

test('JsonKindsValidate: a Value that holds itself is refused as too deep', () => {
  const o = validJson()
  const loop = { a: [] }
  loop.a.push(loop)
  o.v = loop
  check(o, 'JsonKinds::root..v: is nested too deep')
})
