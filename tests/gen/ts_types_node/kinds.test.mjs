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

// A oneof's tag of any kind: a string, number or boolean as its text,
// anything else by its kind, without calling what it holds.
const tags = [
  ['"card"', 'card'], ['5', '5'], ['true', 'true'], ['null', 'null'],
  ['{"toString":1}', '[object Object]'], ['{"valueOf":1,"toString":{}}', '[object Object]'], ['[1,[2]]', '[object Array]'],
  ['[{"toString":1}]', '[object Array]'],
]
for (const [text, shown] of tags) {
  test(`KindsValidate: oneof tag ${text}`, () => check(withText('pick', `{"type":${text}}`), `Kinds::root..pick: unknown type ${shown}`))
}
test('KindsValidate: oneof without a tag', () => check(withText('pick', '{"ps":"x"}'), 'Kinds::root..pick: unknown type undefined'))

// An array is no message, oneof group or map, wherever it stands.
const arrays = [
  ['m', '[1,2,3]', 'm: object is not an instance of an object or is null'],
  ['om', '[]', 'om: object is not an instance of an object or is null'],
  ['rm', '[{"sku":"a","qty":1},[]]', 'rm[1]: object is not an instance of an object or is null'],
  ['mm', '{"a":[{"sku":"a","qty":1}]}', "mm['a']: object is not an instance of an object or is null"],
  ['pick', '[{"type":"ps","ps":"x"}]', 'pick: object is not an instance of an object or is null'],
  ['pick', '{"type":"pm","pm":[]}', 'pick.pm: object is not an instance of an object or is null'],
]
for (const [member, text, want] of arrays) {
  test(`KindsValidate: an array for ${member}: ${text}`, () => check(withText(member, text), `Kinds::root..${want}`))
}
test('validators refuse an array as the body', () => {
  assert.equal(T.KindsValidate([validKinds()])?.message, 'Kinds::root.: object is not an instance of an object or is null')
  assert.equal(T.TreeValidate(JSON.parse('[]'))?.message, 'Tree::root.: object is not an instance of an object or is null')
  assert.equal(T.TreeValidate(JSON.parse('{"next":[1,2,3]}'))?.message,
    'Tree::root..next: object is not an instance of an object or is null')
  assert.equal(T.GroveValidate(JSON.parse('{"named":[]}'))?.message, 'Grove::root..named: is not an object or is null')
})

// Nesting: objects and arrays each one level, the body level 1; a value
// below level 64 is refused with its path, before the stack is at risk.
const chain = (open, leaf, close, nodes) => JSON.parse(open.repeat(nodes - 1) + leaf + close.repeat(nodes - 1))
const next = (nodes, leaf = '{}') => chain('{"next":', leaf, '}', nodes)
const depthCases = [
  [T.TreeValidate, '20 levels', next(20), null],
  [T.TreeValidate, '64 levels', next(64), null],
  [T.TreeValidate, '65 levels', next(65), `Tree::root.${'.next'.repeat(64)}: is nested too deep`],
  [T.TreeValidate, '9000 levels', next(9000), `Tree::root.${'.next'.repeat(64)}: is nested too deep`],
  [T.TreeValidate, 'a list at level 64', next(62, '{"forest":{"kids":[]}}'), null],
  [T.TreeValidate, 'a list at level 65', next(63, '{"forest":{"kids":[]}}'),
    `Tree::root.${'.next'.repeat(62)}.forest.kids: is nested too deep`],
  [T.TreeValidate, 'a map at level 65', next(63, '{"grove":{"named":{}}}'),
    `Tree::root.${'.next'.repeat(62)}.grove.named: is nested too deep`],
  [T.ForestValidate, 'list items down to level 64', chain('{"kids":[', '{"kids":[]}', ']}', 32), null],
  [T.ForestValidate, 'a list item at level 65', chain('{"kids":[', '{"kids":[]}', ']}', 33),
    `Forest::root.${'.kids[0]'.repeat(32)}: is nested too deep`],
  [T.GroveValidate, 'map entries down to level 64', chain('{"named":{"a":', '{"named":{}}', '}}', 32), null],
  [T.GroveValidate, 'a map entry at level 65', chain('{"named":{"a":', '{"named":{}}', '}}', 33),
    `Grove::root.${".named['a']".repeat(32)}: is nested too deep`],
  [T.TreeValidate, 'undeclared keys are not walked', chain('{"deep":', '{}', '}', 9000), null],
]
for (const [validate, name, value, want] of depthCases) {
  test(`nesting: ${name}`, () => {
    const err = validate(value)
    if (want === null) assert.equal(err, null)
    else assert.equal(err?.message, want)
  })
}
test('nesting: a value that holds itself is refused as too deep', () => {
  const loop = {}
  loop.next = loop
  assert.equal(T.TreeValidate(loop)?.message, `Tree::root.${'.next'.repeat(64)}: is nested too deep`)
  const list = { kids: [] }
  list.kids.push(list)
  assert.equal(T.ForestValidate(list)?.message, `Forest::root.${'.kids[0]'.repeat(32)}: is nested too deep`)
})

// Members named like those of Object.prototype are read as own members:
// absent, they are absent; present, they are checked.
const proto = () => ({ valueOf: ['v'], pick: { type: 'isPrototypeOf', isPrototypeOf: 'x' } })
const protoCases = [
  ['every optional member absent', proto(), null],
  ['every member present', Object.assign(proto(), { constructor: 'c', toString: 2, hasOwnProperty: proto() }), null],
  ['constructor present, wrong', Object.assign(proto(), { constructor: 5 }), 'constructor::root..constructor: is not a string'],
  ['constructor null', Object.assign(proto(), { constructor: null }), 'constructor::root..constructor: is not a string'],
  ['toString present, wrong', Object.assign(proto(), { toString: 1.5 }), 'constructor::root..toString: is not an integer'],
  ['hasOwnProperty present, wrong', Object.assign(proto(), { hasOwnProperty: { pick: proto().pick } }),
    'constructor::root..hasOwnProperty.valueOf: is not an array'],
  ['valueOf absent', { pick: proto().pick }, 'constructor::root..valueOf: is not an array'],
  ['oneof member absent', Object.assign(proto(), { pick: { type: 'isPrototypeOf' } }),
    'constructor::root..pick.isPrototypeOf: is not a string'],
  ['oneof message member absent', Object.assign(proto(), { pick: { type: 'propertyIsEnumerable' } }),
    'constructor::root..pick.propertyIsEnumerable: object is not an instance of an object or is null'],
  ['oneof message member', Object.assign(proto(), { pick: { type: 'propertyIsEnumerable', propertyIsEnumerable: proto() } }), null],
]
for (const [name, value, want] of protoCases) {
  test(`constructorValidate: ${name}`, () => {
    const err = T.constructorValidate(JSON.parse(JSON.stringify(value)))
    if (want === null) assert.equal(err, null)
    else assert.equal(err?.message, want)
  })
}
test('constructorValidate: forced optionals named like Object.prototype members are checked', () => {
  assert.equal(T.constructorValidate(proto(), { checkOptionalsAreSet: ['constructor'] })?.message,
    'constructor::root..constructor: is not a string')
  assert.equal(T.constructorValidate(proto(), { allOptionalsAreSet: true })?.message,
    'constructor::root..constructor: is not a string')
})

// An enum of more values than the checks compare one by one.
test('WidesValidate: the values of a wide enum', () => {
  assert.equal(T.WidesValidate({ w: 'WIDE_8', ws: ['WIDE_0', 'WIDE_4'] }), null)
  assert.equal(T.WidesValidate({ w: 'WIDE_9', ws: [] })?.message, 'Wides::root..w: is not a valid Wide')
  assert.equal(T.WidesValidate({ w: 'WIDE_1', ws: ['WIDE_2', 'constructor'] })?.message, 'Wides::root..ws[1]: is not a Wide')
  for (const v of ['constructor', 'toString', '__proto__', {}, [], 8, null, undefined]) assert.equal(T.enumCheckWide(v), false)
  for (const v of Object.values(T.Wide)) assert.equal(T.enumCheckWide(v), true)
})

test('a refusal is an Error with the message', () => {
  const err = T.KindsValidate(withText('i', '1.5'))
  assert.ok(err instanceof Error)
  assert.equal(err.message, 'Kinds::root..i: is not an integer')
  assert.equal(String(err), 'Error: Kinds::root..i: is not an integer')
})

// Every validator, given odd values in every place, returns null or an
// Error and throws nothing.
const odd = () => [
  [], [[]], [[1, [2, [{}]]]], [{ toString: 1 }], { toString: 1 }, { valueOf: 1, toString: {} }, { constructor: 1 },
  { constructor: {}, hasOwnProperty: 1, __proto__: null }, JSON.parse('{"__proto__":{"toString":1}}'), Object.create(null),
  { type: { toString: 1 } }, { type: [] }, { type: Symbol('t') }, 0, -1, 1.5, NaN, 'x', '', true, false, null, undefined,
  10n, Symbol('s'), () => 1,
]
const returnsNullOrError = (validate, value, what) => {
  let result
  assert.doesNotThrow(() => { result = validate(value) }, what)
  assert.ok(result === null || result instanceof Error, what)
}
test('every validator returns null or an Error for odd bodies', () => {
  const validators = Object.entries(T).filter(([name]) => name.endsWith('Validate'))
  assert.ok(validators.length >= 8)
  for (const [name, validate] of validators) {
    for (const v of odd()) returnsNullOrError(validate, v, name)
  }
})
test('KindsValidate returns null or an Error for odd values in every place', () => {
  const members = Object.keys(validKinds()).concat(['oi', 'of', 'ob', 'os', 'oe', 'om'])
  for (const member of members) {
    for (const v of odd()) {
      for (const place of [v, [v], { a: v }, { type: v }, { type: 'pm', pm: v }, { type: 'ps', ps: v }]) {
        const o = validKinds()
        o[member] = place
        returnsNullOrError(T.KindsValidate, o, member)
      }
    }
  }
  for (const v of odd()) {
    returnsNullOrError((x) => T.TreeValidate({ next: x, forest: { kids: [x] }, grove: { named: { a: x } } }), v, 'Tree')
    returnsNullOrError((x) => T.constructorValidate({ constructor: x, toString: x, hasOwnProperty: x, valueOf: [x], pick: { type: 'propertyIsEnumerable', propertyIsEnumerable: x } }), v, 'constructor')
  }
})

// The other kinds: each family's edges in every place, with its reason.
const validWider = () => ({
  i: 0, u: 0, w: 0, f: 0, b: '', l: 0, ri: [], ru: [], rw: [], rf: [], rb: [], rl: [],
  mi: {}, mu: {}, mw: {}, mf: {}, mb: {}, ml: {}, pick: { type: 'pb', pb: 'AA==' },
})
const wideWith = (member, text) => {
  const o = validWider()
  o[member] = '@@'
  return JSON.parse(JSON.stringify(o).replace('"@@"', text))
}
const wider = [
  { kind: 'sint32', n: 'i', good: ['0', '-2147483648', '2147483647', '-0', '1.0'],
    bad: ['2147483648', '-2147483649', '4294967296', '1.5', '1e400', '"1"', 'true', 'null'], reason: 'is not an int32' },
  { kind: 'fixed32', n: 'u', good: ['0', '4294967295', '-0'],
    bad: ['-1', '4294967296', '0.5', '"0"', 'null'], reason: 'is not a uint32' },
  { kind: 'uint64', n: 'w', good: ['0', '9007199254740991'],
    bad: ['-1', '9007199254740992', '18446744073709551615', '1.5', '"1"', 'null'], reason: 'is not a uint64' },
  { kind: 'sfixed64', n: 'l', good: ['-9007199254740991', '9007199254740991'],
    bad: ['9007199254740992', '-9007199254740992', '0.5', '"1"'], reason: 'is not an integer' },
  { kind: 'double', n: 'f', good: ['0', '-1.5e300', '5e-324'], bad: ['1e400', '-1e400', '"1"', 'null'], reason: 'is not a number' },
  { kind: 'bytes', n: 'b', good: ['""', '"AA=="', '"AAA="', '"AAAA"', '"+/+/"', '"aGVsbG8gd29ybGQ="'],
    bad: ['"A"', '"AA"', '"AAA"', '"AA=A"', '"A==="', '"AAAA\\n"', '"AA\\r\\nAA"', '" AAAA"', '"AA-_"', '"=AAA"', '"AAAAA==="', '5', 'null', '[]'],
    reason: 'is not base64' },
]
for (const k of wider) {
  for (const p of places) {
    const member = p.member(k.n)
    test(`WiderValidate: ${k.kind}, ${p.place}`, () => {
      for (const v of k.good) assert.equal(T.WiderValidate(wideWith(member, p.text(v, k.good[0], k.n))), null, v)
      for (const v of k.bad) {
        assert.equal(T.WiderValidate(wideWith(member, p.text(v, k.good[0], k.n)))?.message,
          `Wider::root..${p.at(k.n)}: ${k.reason}`, v)
      }
    })
  }
}
test('WiderValidate: a long base64 text passes, a long bad one is refused', () => {
  assert.equal(T.WiderValidate(Object.assign(validWider(), { b: 'QUJD'.repeat(1 << 20) })), null)
  assert.equal(T.WiderValidate(Object.assign(validWider(), { b: 'QUJD'.repeat(1 << 20) + 'Q' }))?.message,
    'Wider::root..b: is not base64')
})

// Integer map keys: canonical decimals within each family's range, each
// key checked before its value.
const keyed = () => ({ k32: {}, ku32: {}, k64: {}, ku64: {} })
const keys = [
  { n: 'k32', value: '"v"', reason: 'is not an int32 key',
    good: ['0', '7', '-7', '2147483647', '-2147483648', '1000000000', '-1999999999'],
    bad: ['2147483648', '-2147483649', '4294967296', '-0', '01', '+1', ' 1', '1 ', '1.0', '1e3', '', 'a', '--1', '00', '99999999999', '__proto__x'] },
  { n: 'ku32', value: '"v"', reason: 'is not a uint32 key',
    good: ['0', '4294967295', '4294967294', '3999999999', '429496729'],
    bad: ['-1', '4294967296', '4294967300', '5000000000', '-0', '01', '+1'] },
  { n: 'k64', value: '"v"', reason: 'is not an int64 key',
    good: ['0', '9223372036854775807', '-9223372036854775808', '9007199254740993', '-8999999999999999999', '999999999999999999'],
    bad: ['9223372036854775808', '-9223372036854775809', '9223372036854775810', '10000000000000000000', '18446744073709551615', '-0', '007', '+5'] },
  { n: 'ku64', value: '{"sku":"a","qty":1}', reason: 'is not a uint64 key',
    good: ['0', '18446744073709551615', '18446744073709551614', '9223372036854775808', '9999999999999999999'],
    bad: ['18446744073709551616', '18446744073709551620', '20000000000000000000', '100000000000000000000', '-1', '-0', '01', '+1'] },
]
for (const k of keys) {
  test(`KeyedValidate: ${k.n} keys`, () => {
    for (const key of k.good) {
      const o = JSON.parse(JSON.stringify(keyed()).replace(`"${k.n}":{}`, `"${k.n}":{${JSON.stringify(key)}:${k.value}}`))
      assert.equal(T.KeyedValidate(o), null, key)
      // BigInt agrees that the key is in range.
      assert.equal(String(BigInt(key)), key)
    }
    for (const key of k.bad) {
      const o = JSON.parse(JSON.stringify(keyed()).replace(`"${k.n}":{}`, `"${k.n}":{${JSON.stringify(key)}:${k.value}}`))
      assert.equal(T.KeyedValidate(o)?.message, `Keyed::root..${k.n}['${key}']: ${k.reason}`, key)
    }
  })
}
test('KeyedValidate: the key before its value', () => {
  assert.equal(T.KeyedValidate(JSON.parse('{"k32":{"01":5},"ku32":{},"k64":{},"ku64":{}}'))?.message,
    "Keyed::root..k32['01']: is not an int32 key")
  assert.equal(T.KeyedValidate(JSON.parse('{"k32":{"1":5},"ku32":{},"k64":{},"ku64":{}}'))?.message,
    "Keyed::root..k32['1']: is not a string")
  assert.equal(T.KeyedValidate(JSON.parse('{"k32":{},"ku32":{},"k64":{},"ku64":{"1":{"sku":"a","qty":1.5}}}'))?.message,
    "Keyed::root..ku64['1'].qty: is not an integer")
})
// Every key pattern against BigInt on the texts around each range's ends.
test('integer key patterns agree with BigInt', () => {
  const ranges = [[T.$int32Key, -(2n ** 31n), 2n ** 31n - 1n], [T.$uint32Key, 0n, 2n ** 32n - 1n],
    [T.$int64Key, -(2n ** 63n), 2n ** 63n - 1n], [T.$uint64Key, 0n, 2n ** 64n - 1n]]
  for (const [pattern, low, high] of ranges) {
    for (const end of [low, high, 0n, 10n ** 9n, 10n ** 18n, -(10n ** 9n)]) {
      for (let d = -120n; d <= 120n; d++) {
        const n = end + d
        assert.equal(pattern.test(String(n)), n >= low && n <= high, String(n))
      }
    }
  }
})
