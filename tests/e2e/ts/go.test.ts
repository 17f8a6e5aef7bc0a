// The generated Go client (the program of tests/e2e/go, path in E2E_GO_CLIENT)
// against the generated Express servers of the example shop and of the ping
// service: what the Go side got back, and what the handlers saw.
import { test, before, after } from 'node:test'
import assert from 'node:assert/strict'
import { execFile } from 'node:child_process'
import { promisify } from 'node:util'
import createPingServer from './ping/express_server.js'
import { serveOnLoopback } from './loopback.js'
import { startShop, product, order, address, Call } from './shop.js'

type Outcome = { call: string, result: any, error?: string }

let shop: Awaited<ReturnType<typeof startShop>>
let outcomes = new Map<string, Outcome>()
const pings: object[] = []

before(async () => {
    shop = await startShop()
    const pinger = createPingServer({
        Ping: async ({ ctx, params, req }) => { pings.push({ ctx, params: { ...params }, req }) },
    }, {
        DeviceAuthGuard: async (header) => { pings.push({ header }); return {} },
        metricsCallback: () => {},
        logger: { log: () => {}, error: () => {} },
    })
    const ping = await serveOnLoopback(pinger)
    try {
        const { stdout } = await promisify(execFile)(process.env.E2E_GO_CLIENT as string, [shop.baseUrl, ping.baseUrl])
        outcomes = new Map(stdout.trim().split('\n').map((line) => {
            const o = JSON.parse(line) as Outcome
            return [o.call, o]
        }))
    } finally {
        ping.close()
    }
})
after(() => shop.close())

const callsOf = (rpcName: string) => JSON.parse(JSON.stringify(shop.calls.filter((c) => c.rpcName === rpcName))) as Call[]
const alice = { customer_id: 'alice', email: 'alice@example.com' }
// Go writes every field, unset optional ones as their zero value and unset
// members of a oneof as null.
const goProduct = (id: string) => ({
    ...product(id), description: '', discount: { type: 'percent_off', percent_off: 10, amount_off: null },
})
const goOrder = (id: string, customerId: string) => ({
    ...order(id, customerId), note: '', address: { ...address, postcode: '' }, products: { p1: goProduct('p1') },
})

test('get with a route parameter holding "/" and "?"', () => {
    assert.deepEqual(outcomes.get('GetProduct'), { call: 'GetProduct', result: goProduct('a/b?c=1') })
    assert.deepEqual(callsOf('GetProduct')[0], { rpcName: 'GetProduct', ctx: {}, params: { productId: 'a/b?c=1' } })
})

test('get with query items: set ones arrive, unset ones are not sent', () => {
    assert.deepEqual(outcomes.get('ListProducts')?.result,
        { products: [goProduct('p1')], categories: ['CATEGORY_BOOKS'], total: 1 })
    assert.deepEqual(callsOf('ListProducts')[0].query, { category: 'CATEGORY_BOOKS', limit: '2' })
    assert.deepEqual(outcomes.get('ListOrders')?.result, { orders: [goOrder('o1', 'alice')], total: 1 })
    assert.deepEqual(callsOf('ListOrders')[0], {
        rpcName: 'ListOrders', ctx: { admin_id: 'ada', role: 'owner' }, query: { state: 'ORDER_STATE_PAID & more' },
    })
})

test('post with a body: the JSON of the Go value passes the validator', () => {
    const sent = {
        lines: [{ product_id: 'p1', quantity: 2, unit_price: 9.5 }],
        address: { ...address, postcode: '' }, coupon: '',
        payment: { type: 'card_token', card_token: 'tok_visa', cash_on_delivery: null },
    }
    assert.deepEqual(callsOf('PlaceOrder'), [{ rpcName: 'PlaceOrder', ctx: alice, req: sent }])
    assert.deepEqual(outcomes.get('PlaceOrder'), {
        call: 'PlaceOrder', result: { ...goOrder('o-new', 'alice'), lines: sent.lines, address: sent.address },
    })
})

test('empty output: nil error, the request arrived whole', () => {
    assert.deepEqual(outcomes.get('Ping'), { call: 'Ping', result: null })
    assert.deepEqual(pings, [
        { header: 'device d1' },
        { ctx: {}, params: { deviceId: 'd 1' }, req: { sequence: 7 } },
    ])
})

test('ERROR replies become errors with the reason as text', () => {
    assert.equal(outcomes.get('GetOrder missing')?.error, 'order missing not found')
    assert.equal(outcomes.get('CreateProduct stranger')?.error, 'not signed in')
    assert.equal(outcomes.get('PlaceOrder invalid')?.error, 'invalid request body')
    assert.equal(outcomes.get('GetProduct offline')?.error, 'no credential')
    assert.deepEqual(callsOf('GetOrder').map((c) => c.params), [{ orderId: 'missing' }])
    assert.deepEqual(callsOf('CreateProduct'), [])
    assert.equal(callsOf('PlaceOrder').length, 1)
})

test('known limitation: a "delete" goes out as POST, which the server does not route', () => {
    assert.equal(outcomes.get('DeleteProduct')?.error, "invalid character '<' looking for beginning of value")
    assert.deepEqual(callsOf('DeleteProduct'), [])
})

test('a streaming method has no Go implementation', () => {
    assert.deepEqual(outcomes.get('WatchOrder is nil'), { call: 'WatchOrder is nil', result: true })
    assert.equal(outcomes.size, 11)
})
