// Runs the validator of kinds.proto on values parsed from JSON text, as a
// server receives them: every kind in every place it is checked.
import assert from 'node:assert/strict'
import { test } from 'node:test'

import * as T from './out/types.js'

const line = () => ({ sku: 'a', qty: 1 })

const validKinds = () => ({
  i: 3, f: 0.5, b: true, s: 'x', e: 'STATUS_NEW', m: line(),
  ri: [1], rf: [1.5], rb: [false], rs: [''], re: ['STATUS_PAID'], rm: [line()],
  mi: { a: 1 }, mf: { a: 2.5 }, mb: { a: true }, ms: { a: 's' }, me: { a: 'STATUS_NEW' }, mm: { a: line() },
  pick: { type: 'ps', ps: 'p' },
})

// A valid value with one member replaced by the JSON text given, parsed:
// JSON.parse rounds big digits, makes Infinity and own __proto__ keys.
const withText = (member, text) => {
  const o = validKinds()
  o[member] = '@@'
  return JSON.parse(JSON.stringify(o).replace('"@@"', text))
}

const check = (value, want) => {
  const err = T.KindsValidate(value)
  if (want === null) {
    assert.equal(err, null)
  } else {
    assert.ok(err instanceof Error, `expected an Error: ${want}`)
    assert.equal(err.message, want)
  }
}

// Per kind: the letter its fields end in, JSON texts that pass and that fail
// (the falsy values of other types among them), and the reason of a failure.
const kinds = [
  { kind: 'int64', n: 'i', good: ['0', '-7', '9007199254740991'],
    bad: ['1.5', '1152921504606846977', '9007199254740993', '1e400', '-1e400', '"5"', 'false', '""', 'null', '{}'],
    reason: 'is not an integer' },
  { kind: 'float', n: 'f', good: ['0', '1.5', '-2e10'],
    bad: ['-1e400', '1e400', '"1.5"', 'false', '""', 'null'], reason: 'is not a number' },
  { kind: 'bool', n: 'b', good: ['true', 'false'], bad: ['0', '""', '"true"', 'null'], reason: 'is not a boolean' },
  { kind: 'string', n: 's', good: ['""', '"x"'], bad: ['0', 'false', 'null', '{}'], reason: 'is not a string' },
  { kind: 'enum', n: 'e', good: ['"STATUS_PAID"'], bad: ['0', 'false', '""', 'null', '"card"'],
    reason: 'is not a valid Status', itemReason: 'is not a Status' },
  { kind: 'message', n: 'm', good: ['{"sku":"","qty":0}'], bad: ['"str"', '5', 'true', 'null', '0', 'false', '""'],
    reason: 'object is not an instance of an object or is null' },
]

// Per place: the member that holds the kind, the text holding one value V,
// and the path of its error.
const places = [
  { place: 'plain', member: (n) => n, text: (v) => v, at: (n) => n },
  { place: 'optional', member: (n) => `o${n}`, text: (v) => v, at: (n) => `o${n}` },
  { place: 'repeated', member: (n) => `r${n}`, text: (v, good) => `[${good},${v}]`, at: (n) => `r${n}[1]`, item: true },
  { place: 'map', member: (n) => `m${n}`, text: (v, good) => `{"a":${good},"b":${v}}`, at: (n) => `m${n}['b']`, item: true },
  { place: 'oneof', member: () => 'pick', text: (v, _, n) => `{"type":"p${n}","p${n}":${v}}`, at: (n) => `pick.p${n}` },
]

for (const k of kinds) {
  for (const p of places) {
    const member = p.member(k.n)
    const reason = p.item && k.itemReason ? k.itemReason : k.reason
    test(`KindsValidate: ${k.kind}, ${p.place}`, () => {
      for (const v of k.good) check(withText(member, p.text(v, k.good[0], k.n)), null)
      for (const v of k.bad) {
        check(withText(member, p.text(v, k.good[0], k.n)), `Kinds::root..${p.at(k.n)}: ${reason}`)
      }
    })
  }
}

const maps = ['mi', 'mf', 'mb', 'ms', 'me', 'mm']

const cases = [
  ['valid, optionals absent', validKinds(), null],
  ['undeclared members pass', Object.assign(validKinds(), { extra: { $ne: null } }), null],
  ['nested message field', withText('om', '{"sku":"a","qty":1.5}'), 'Kinds::root..om.qty: is not an integer'],
  ['nested map entry field', withText('mm', '{"a":{"sku":"a","qty":1e400}}'), "Kinds::root..mm['a'].qty: is not an integer"],
  ['list of maps is no map', withText('me', '[{"a":"STATUS_NEW"}]'), 'Kinds::root..me: is not an object or is null'],
  ['oneof int64 member', withText('pick', '{"type":"pi","pi":1152921504606846977}'),
    'Kinds::root..pick.pi: is not an integer'],
  ['oneof tag in upper case', withText('pick', '{"type":"PI","pi":1}'), 'Kinds::root..pick: unknown type PI'],

  // An own __proto__ key, which copying the value would turn into its prototype.
  ['__proto__ at the top', JSON.parse('{"__proto__":{"admin":true},' + JSON.stringify(validKinds()).slice(1)),
    'Kinds::root.: has the key __proto__'],
  ['__proto__ null at the top', JSON.parse('{"__proto__":null,' + JSON.stringify(validKinds()).slice(1)),
    'Kinds::root.: has the key __proto__'],
  ['__proto__ in a message', withText('m', '{"sku":"a","qty":1,"__proto__":{}}'), 'Kinds::root..m: has the key __proto__'],
  ['__proto__ in an optional message', withText('om', '{"__proto__":{"sku":"a","qty":1}}'),
    'Kinds::root..om: has the key __proto__'],
  ['__proto__ in a list item', withText('rm', '[{"sku":"a","qty":1,"__proto__":{}}]'),
    'Kinds::root..rm[0]: has the key __proto__'],
  ['__proto__ in a map entry', withText('mm', '{"a":{"sku":"a","qty":1,"__proto__":{}}}'),
    "Kinds::root..mm['a']: has the key __proto__"],
  ['__proto__ in the oneof', withText('pick', '{"type":"ps","ps":"x","__proto__":{}}'),
    'Kinds::root..pick: has the key __proto__'],
  ['__proto__ in a oneof member', withText('pick', '{"type":"pm","pm":{"sku":"a","qty":1,"__proto__":{}}}'),
    'Kinds::root..pick.pm: has the key __proto__'],
  ['a JavaScript prototype is no own key', Object.assign(Object.create({ s: 1 }), validKinds()), null],
]
for (const n of maps) {
  cases.push([`map ${n} given an array`, withText(n, '[1,2,3]'), `Kinds::root..${n}: is not an object or is null`])
  cases.push([`map ${n} given an empty array`, withText(n, '[]'), `Kinds::root..${n}: is not an object or is null`])
  cases.push([`map ${n} given null`, withText(n, 'null'), `Kinds::root..${n}: is not an object or is null`])
  cases.push([`map ${n} with the key __proto__`, withText(n, '{"__proto__":{}}'), `Kinds::root..${n}: has the key __proto__`])
  cases.push([`map ${n} empty`, withText(n, '{}'), null])
}

for (const [name, value, want] of cases) {
  test(`KindsValidate: ${name}`, () => check(value, want))
}

test('oneof tag checks compare with the values', () => {
  assert.deepEqual(Object.values(T.Kinds_pick_type).filter((v) => T.enumCheckKinds_pick_type(v)),
    ['pb', 'pe', 'pf', 'pi', 'pm', 'ps'])
  assert.equal(T.enumCheckKinds_pick_type('PI'), false)
  assert.equal(T.enumCheckKinds_pick_type(undefined), false)
})
