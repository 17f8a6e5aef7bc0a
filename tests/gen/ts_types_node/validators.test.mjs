// Runs the generated validators of order.proto on good and bad values.
import assert from 'node:assert/strict'
import { test } from 'node:test'

import * as T from './out/types.js'

const line = () => ({ sku: 'a1', qty: 2 })

const validOrder = () => ({
  id: 'o1',
  total: 30,
  rate: 1.5,
  paid: false,
  status: 'STATUS_NEW',
  main: line(),
  lines: [line(), line()],
  history: ['STATUS_NEW', 'STATUS_PAID'],
  tags: ['x', 'y'],
  by_sku: { a1: line(), b2: line() },
  states: { a1: 'STATUS_PAID' },
  counts: { a1: 2 },
  payment: { type: 'card', card: '4111' },
})

// Each case changes a valid order and names the expected error text (null: valid).
const orderCases = [
  ['valid order', (o) => o, {}, null],
  ['empty lists and maps', (o) => Object.assign(o, { lines: [], tags: [], by_sku: {}, counts: {} }), {}, null],
  ['not a string', (o) => { o.id = 7 }, {}, 'Order::root..id: is not a string'],
  ['int64 not a number', (o) => { o.total = '30' }, {}, 'Order::root..total: is not an integer'],
  ['float not a number', (o) => { o.rate = null }, {}, 'Order::root..rate: is not a number'],
  ['not a boolean', (o) => { o.paid = 0 }, {}, 'Order::root..paid: is not a boolean'],
  ['bad enum', (o) => { o.status = 'STATUS_GONE' }, {}, 'Order::root..status: is not a valid Status'],
  ['enum by number', (o) => { o.status = 0 }, {}, 'Order::root..status: is not a valid Status'],
  ['required message absent', (o) => { delete o.main }, {},
    'Order::root..main: object is not an instance of an object or is null'],
  ['nested message field', (o) => { o.main.sku = 1 }, {}, 'Order::root..main.sku: is not a string'],
  ['list not an array', (o) => { o.lines = {} }, {}, 'Order::root..lines: is not an array'],
  ['list item message', (o) => { o.lines[1].qty = 'x' }, {}, 'Order::root..lines[1].qty: is not an integer'],
  ['list item enum', (o) => { o.history[1] = 'nope' }, {}, 'Order::root..history[1]: is not a Status'],
  ['list item scalar', (o) => { o.tags[0] = 3 }, {}, 'Order::root..tags[0]: is not a string'],
  ['map null', (o) => { o.by_sku = null }, {}, 'Order::root..by_sku: is not an object or is null'],
  ['map not an object', (o) => { o.counts = 5 }, {}, 'Order::root..counts: is not an object or is null'],
  ['map entry message', (o) => { o.by_sku.b2.sku = false }, {}, "Order::root..by_sku['b2'].sku: is not a string"],
  ['map entry enum', (o) => { o.states.z = 'X' }, {}, "Order::root..states['z']: is not a Status"],
  ['map entry scalar', (o) => { o.counts.a1 = '2' }, {}, "Order::root..counts['a1']: is not an integer"],
  ['oneof message member', (o) => { o.payment = { type: 'voucher', voucher: line() } }, {}, null],
  ['oneof enum member', (o) => { o.payment = { type: 'method', method: 'STATUS_PAID' } }, {}, null],
  ['oneof unknown type', (o) => { o.payment = { type: 'cash' } }, {}, 'Order::root..payment: unknown type cash'],
  ['oneof upper-case type', (o) => { o.payment = { type: 'CARD', card: 'c' } }, {},
    'Order::root..payment: unknown type CARD'],
  ['oneof absent', (o) => { delete o.payment }, {},
    'Order::root..payment: object is not an instance of an object or is null'],
  ['oneof scalar member', (o) => { o.payment.card = 1 }, {}, 'Order::root..payment.card: is not a string'],
  ['oneof enum member bad', (o) => { o.payment = { type: 'method', method: 'x' } }, {},
    'Order::root..payment.method: is not a valid Status'],
  ['oneof message member bad', (o) => { o.payment = { type: 'voucher', voucher: { sku: 'a' } } }, {},
    'Order::root..payment.voucher.qty: is not an integer'],

  // Optional fields: tested when present, or when forced.
  ['optionals set', (o) => Object.assign(o, { note: 'n', prev: 'STATUS_NEW', gift: line() }), {}, null],
  ['optional scalar bad', (o) => { o.note = 5 }, {}, 'Order::root..note: is not a string'],
  ['optional scalar falsy checked', (o) => { o.note = 0 }, {}, 'Order::root..note: is not a string'],
  ['optional scalar null', (o) => { o.note = null }, {}, 'Order::root..note: is not a string'],
  ['optional enum bad', (o) => { o.prev = 'STATUS_OLD' }, {}, 'Order::root..prev: is not a valid Status'],
  ['optional message bad', (o) => { o.gift = { sku: 'g' } }, {}, 'Order::root..gift.qty: is not an integer'],
  ['optional message a string', (o) => { o.gift = 'g' }, {},
    'Order::root..gift: object is not an instance of an object or is null'],
  ['optional message null', (o) => { o.gift = null }, {},
    'Order::root..gift: object is not an instance of an object or is null'],
  ['allOptionalsAreSet', (o) => o, { allOptionalsAreSet: true },
    'Order::root..gift: object is not an instance of an object or is null'],
  ['allOptionalsAreSet, all present', (o) => Object.assign(o, { note: 'n', prev: 'STATUS_NEW', gift: line() }),
    { allOptionalsAreSet: true }, null],
  ['checkOptionalsAreSet scalar', (o) => o, { checkOptionalsAreSet: ['note'] }, 'Order::root..note: is not a string'],
  ['checkOptionalsAreSet enum', (o) => o, { checkOptionalsAreSet: ['prev'] },
    'Order::root..prev: is not a valid Status'],
  ['checkOptionalsAreSet message', (o) => o, { checkOptionalsAreSet: ['gift'] },
    'Order::root..gift: object is not an instance of an object or is null'],
  ['checkOptionalsAreSet, falsy forced', (o) => { o.note = '' }, { checkOptionalsAreSet: ['note'] }, null],
  ['checkOptionalsAreSet, falsy number forced', (o) => { o.prev = 0 }, { checkOptionalsAreSet: ['prev'] },
    'Order::root..prev: is not a valid Status'],
  ['both option modes', (o) => o, { allOptionalsAreSet: true, checkOptionalsAreSet: ['note'] },
    'Order::root.: only one of checkOptionalsAreSet or allOptionalNonDefault can be set for each message'],

  // Custom checks get the field's value.
  ['scalar custom check passes', (o) => o, { id_CustomCheck: (v) => v === 'o1' }, null],
  ['scalar custom check fails', (o) => o, { id_CustomCheck: (v) => v.startsWith('z') },
    'Order::root..id: custom check failed'],
  ['enum custom check', (o) => o, { status_CustomCheck: (v) => v === 'STATUS_PAID' },
    'Order::root..status: custom check failed'],
  ['list custom check', (o) => o, { tags_CustomCheck: (v) => v.length > 2 }, 'Order::root..tags: custom check failed'],
  ['message list custom check', (o) => o, { lines_CustomCheck: (v) => v.length === 1 },
    'Order::root..lines: custom check failed'],
  ['map custom check', (o) => o, { counts_CustomCheck: (v) => 'b' in v }, 'Order::root..counts: custom check failed'],
  ['message map custom check', (o) => o, { by_sku_CustomCheck: (v) => Object.keys(v).length === 1 },
    'Order::root..by_sku: custom check failed'],
  ['optional custom check runs when absent', (o) => o, { note_CustomCheck: (v) => v !== undefined },
    'Order::root..note: custom check failed'],
  ['type check before custom check', (o) => { o.id = 1 }, { id_CustomCheck: () => false },
    'Order::root..id: is not a string'],
  ['nested message options', (o) => o, { main_Options: { sku_CustomCheck: (v) => v === 'b' } },
    'Order::root..main.sku: custom check failed'],
  ['list item options', (o) => o, { lines_ItemOptions: { qty_CustomCheck: (v) => v > 5 } },
    'Order::root..lines[0].qty: custom check failed'],
  ['map entry options', (o) => o, { by_sku_EntryOptions: { sku_CustomCheck: () => false } },
    "Order::root..by_sku['a1'].sku: custom check failed"],
  ['nested forced optionals', (o) => { o.gift = { sku: 'g', qty: 1 } }, { gift_Options: { allOptionalsAreSet: true } },
    null],
  ['oneof member options', (o) => o, { payment_Options: { card_CustomCheck: (v) => v.length > 10 } },
    'Order::root..payment.card: custom check failed'],
  ['oneof message member options', (o) => { o.payment = { type: 'voucher', voucher: line() } },
    { payment_Options: { voucher_Options: { qty_CustomCheck: () => false } } },
    'Order::root..payment.voucher.qty: custom check failed'],
]

for (const [name, change, opts, want] of orderCases) {
  test(`OrderValidate: ${name}`, () => {
    const o = validOrder()
    change(o)
    const err = T.OrderValidate(o, opts)
    if (want === null) {
      assert.equal(err, null)
    } else {
      assert.ok(err instanceof Error, 'expected an Error')
      assert.equal(err.message, want)
    }
  })
}

test('validators refuse values that are not objects', () => {
  for (const v of [undefined, null, 'o1', 5]) {
    assert.equal(T.OrderValidate(v)?.message, 'Order::root.: object is not an instance of an object or is null')
    assert.equal(T.Order_paymentValidate(v)?.message,
      'Order_payment::root.: object is not an instance of an object or is null')
  }
})

test('default options and paths', () => {
  assert.equal(T.LineValidate({ sku: 1, qty: 1 })?.message, 'Line::root..sku: is not a string')
  assert.equal(T.LineValidate({ sku: 1, qty: 1 }, {}, 'req')?.message, 'req.sku: is not a string')
  assert.equal(T.Order_paymentValidate({ type: 'card', card: 2 })?.message,
    'Order_payment::root..card: is not a string')
  assert.equal(T.OrderValidate(validOrder(), undefined), null)
})

test('enum membership tests compare with values', () => {
  assert.equal(T.enumCheckStatus('STATUS_PAID'), true)
  assert.equal(T.enumCheckStatus('STATUS_LOST'), false)
  assert.equal(T.enumCheckStatus(undefined), false)
  assert.equal(T.Status.STATUS_NEW, 'STATUS_NEW')
  assert.equal(T.enumCheckOrder_payment_type('card'), true)
  assert.equal(T.enumCheckOrder_payment_type(T.Order_payment_type.VOUCHER), true)
  assert.equal(T.enumCheckOrder_payment_type('CARD'), false)
  assert.equal(T.Order_payment_type.VOUCHER, 'voucher')
})

test('optional field lists', () => {
  assert.deepEqual(T.OrderOptionalFields, ['gift', 'note', 'prev'])
  assert.deepEqual(T.LineOptionalFields, [])
})
