// Runs the validator of int64.proto, generated with int64=string, on values
// parsed from JSON text, and the same values against the schema of its
// openapi.json as the e2e tests' ajv compiles it: every 64-bit kind and
// wrapper in every place takes the canonical decimal texts of its range
// and refuses the near misses, and every JSON number, with its reason.
import assert from 'node:assert/strict'
import fs from 'node:fs'
import { test } from 'node:test'

import { addDocument, newAjv } from './e2e_openapi/schemas.mjs'
import * as T from './int64/out/types.js'

const doc = JSON.parse(fs.readFileSync(new URL('./int64/openapi.json', import.meta.url), 'utf8'))
const ajv = newAjv()
const schema = ajv.getSchema(`${addDocument(ajv, doc)}#/components/schemas/Ids`)

const valid = () => ({
  i64: '0', s64: '0', sf64: '0', u64: '0', f64: '0',
  ri64: [], rs64: [], rsf64: [], ru64: [], rf64: [], rwi: [], rwu: [],
  mi64: {}, ms64: {}, msf64: {}, mu64: {}, mf64: {}, mwi: {}, mwu: {},
  pick: { type: 'pi64', pi64: '0' },
  keyed: {},
})

const withText = (member, text) => {
  const o = valid()
  o[member] = '@@'
  return JSON.parse(JSON.stringify(o).replace('"@@"', text))
}

// The validator's verdict (null or the Error's message), and the
// document's, which must agree on passing.
const check = (value, want) => {
  const err = T.IdsValidate(value)
  if (want === null) {
    assert.equal(err, null)
  } else {
    assert.ok(err instanceof Error, `expected an Error: ${want}`)
    assert.equal(err.message, want)
  }
  assert.equal(schema(value), want === null, `openapi.json: ${JSON.stringify(value)}`)
}

const MAX = '9223372036854775807'
const MIN = '-9223372036854775808'
const UMAX = '18446744073709551615'
const numbers = ['0', '1', '-1', `${2 ** 53}`, `${2 ** 63}`, '1.5']
const signed = {
  reason: 'is not an int64 text',
  good: ['"0"', '"1"', '"-1"', `"${MAX}"`, `"${MIN}"`, '"-9223372036854775807"', '"9223372036854775806"',
    '"999999999999999999"', '"-1000000000000000000"', '"9007199254740993"'],
  bad: ['"1e3"', '"01"', '"-0"', '"9223372036854775808"', '"-9223372036854775809"', '"9999999999999999999"',
    '"10000000000000000000"', '"+1"', '" 1"', '"1 "', '""', '"-"', '"00"', '"-01"', '"1.0"', '"0x1f"', '"١"',
    '"1\\n"', ...numbers, 'true', '{}', '[]'],
}
const unsigned = {
  reason: 'is not a uint64 text',
  good: ['"0"', '"1"', `"${MAX}"`, '"9223372036854775808"', `"${UMAX}"`, '"18446744073709551614"',
    '"9999999999999999999"', '"10000000000000000000"'],
  bad: ['"-0"', '"-1"', '"18446744073709551616"', '"18446744073709551625"', '"99999999999999999999"',
    '"100000000000000000000"', '"1e3"', '"01"', '"+1"', '" 1"', '""', '"00"', ...numbers, 'false', '{}'],
}

// Every kind by the suffix of its fields; a wrapper alone may also be null.
const kinds = [
  { kind: 'int64', n: 'i64', family: signed },
  { kind: 'sint64', n: 's64', family: signed },
  { kind: 'sfixed64', n: 'sf64', family: signed },
  { kind: 'uint64', n: 'u64', family: unsigned },
  { kind: 'fixed64', n: 'f64', family: unsigned },
  { kind: 'Int64Value', n: 'wi', family: signed, wrapper: true },
  { kind: 'UInt64Value', n: 'wu', family: unsigned, wrapper: true },
]

// Per place: the member, the text holding one value V (beside a good one),
// its error's path, and whether a wrapper's null passes there.
const places = [
  { place: 'plain', member: (n) => n, text: (v) => v, at: (n) => n, nullable: true },
  { place: 'optional', member: (n) => `o${n}`, text: (v) => v, at: (n) => `o${n}`, nullable: true },
  { place: 'repeated', member: (n) => `r${n}`, text: (v) => `["0",${v}]`, at: (n) => `r${n}[1]` },
  { place: 'map', member: (n) => `m${n}`, text: (v) => `{"a":"0","b":${v}}`, at: (n) => `m${n}['b']` },
  { place: 'oneof', member: () => 'pick', text: (v, n) => `{"type":"p${n}","p${n}":${v}}`, at: (n) => `pick.p${n}` },
]

test('a valid value passes', () => check(valid(), null))

for (const k of kinds) {
  for (const p of places) {
    test(`${k.kind} ${p.place}: the canonical texts in range pass, each near miss and number is refused`, () => {
      const at = (v) => withText(p.member(k.n), p.text(v, k.n))
      for (const v of k.family.good) check(at(v), null)
      for (const v of k.family.bad) check(at(v), `Ids::root..${p.at(k.n)}: ${k.family.reason}`)
      if (k.wrapper && p.nullable) {
        check(at('null'), null)
      } else {
        check(at('null'), `Ids::root..${p.at(k.n)}: ${k.family.reason}`)
      }
    })
  }
}

test('an absent plain field is refused; an absent optional field or wrapper passes', () => {
  for (const n of ['i64', 'u64']) {
    const o = valid()
    delete o[n]
    check(o, `Ids::root..${n}: ${n === 'i64' ? signed.reason : unsigned.reason}`)
  }
  const o = valid()
  delete o.wi
  delete o.wu
  check(o, null)
})

test('64-bit map keys stay keys: checked as keys before their values', () => {
  check(withText('keyed', `{"${MIN}":"${MAX}"}`), null)
  check(withText('keyed', '{"01":"1"}'), "Ids::root..keyed['01']: is not an int64 key")
  check(withText('keyed', '{"1":1}'), "Ids::root..keyed['1']: is not an int64 text")
})

test('the document: a 64-bit kind is a string with its format', () => {
  const props = doc.components.schemas.Ids.properties
  assert.deepEqual([props.i64.type, props.i64.format], ['string', 'int64'])
  assert.deepEqual([props.f64.type, props.f64.format], ['string', 'uint64'])
  assert.deepEqual(props.owu.type, ['string', 'null'])
  assert.deepEqual([props.ru64.items.type, props.mwi.additionalProperties.format], ['string', 'int64'])
})
