// The generated Go client (the program of tests/e2e/go, path in E2E_GO_CLIENT)
// against the generated Express servers of the example shop and of the ping
// service, on the Express major version in E2E_EXPRESS, and against a stub
// server with replies that are no OK answer, and against the echo server of
// go/zero for the Go zero values, and batch calls against a shop of their
// own: what the Go side got back, and what the handlers saw.
import { test, before, after } from 'node:test'
import assert from 'node:assert/strict'
import { execFile } from 'node:child_process'
import { createRequire } from 'node:module'
import http from 'node:http'
import { type AddressInfo } from 'node:net'
import { promisify } from 'node:util'
import createPingServer from './ping/express_server.js'
import createClient from './http_client.js'
import createZeroServer from './zero/express_server.js'
import type * as Zero from './zero/types.js'
import { serveOnLoopback } from './loopback.js'
import { startShop, product, order, address, Call } from './shop.js'

// GET and DELETE /products/:id of the stub: the id picks the reply.
const stubReplies: Record<string, { status: number, body: string }> = {
    'empty-object': { status: 200, body: '{}' },
    'null': { status: 200, body: 'null' },
    'server-error': { status: 500, body: '{"status":"OK","id":"p1"}' },
}
const startStub = () => new Promise<{ url: string, close: () => void }>((resolve) => {
    const server = http.createServer((req, res) => {
        const reply = stubReplies[decodeURIComponent((req.url ?? '').replace('/products/', ''))] ?? { status: 404, body: 'no such reply' }
        res.writeHead(reply.status, { 'content-type': 'application/json' }).end(reply.body)
    })
    server.listen(0, '127.0.0.1', () => resolve({
        url: `http://127.0.0.1:${(server.address() as AddressInfo).port}`,
        close: () => { server.close(); server.closeAllConnections() },
    }))
})

type Outcome = { call: string, result: any, error?: string }

let shop: Awaited<ReturnType<typeof startShop>>
let batchShop: Awaited<ReturnType<typeof startShop>>
let outcomes = new Map<string, Outcome>()
const pings: object[] = []
const echoes: { rpcName: string, req: object }[] = []
// Every method of go/zero answers its input as it got it.
const echoMethods = Object.fromEntries([
    'Order', 'OrderEvent', 'OrderLine', 'OrderList', 'OrderRequest', 'OrderWatch', 'Product',
    'ProductList', 'ShippingAddress', 'StockUpdate', 'PingRequest', 'Note', 'Task', 'Extremes',
].map((m) => `Echo${m}`).concat('PatchTask').map((name) => [name, async ({ rpcName, req }: { rpcName: string, req: object }) => {
    echoes.push({ rpcName, req: JSON.parse(JSON.stringify(req)) })
    return req
}])) as unknown as Zero.ServerMethods

before(async () => {
    shop = await startShop()
    batchShop = await startShop()
    const pinger = createPingServer({
        Ping: async ({ ctx, params, req }) => { pings.push({ ctx, params: { ...params }, req }) },
    }, {
        DeviceAuthGuard: async (header) => { pings.push({ header }); return {} },
        metricsCallback: () => {},
        logger: { log: () => {}, error: () => {} },
    })
    const ping = await serveOnLoopback(pinger)
    const echo = await serveOnLoopback(createZeroServer(echoMethods, {
        TesterAuthGuard: async () => ({}),
        metricsCallback: () => {},
        logger: { log: () => {}, error: () => {} },
    }))
    const stub = await startStub()
    try {
        const { stdout } = await promisify(execFile)(process.env.E2E_GO_CLIENT as string, [shop.baseUrl, ping.baseUrl, stub.url, echo.baseUrl, batchShop.baseUrl])
        outcomes = new Map(stdout.trim().split('\n').map((line) => {
            const o = JSON.parse(line) as Outcome
            return [o.call, o]
        }))
    } finally {
        ping.close()
        echo.close()
        stub.close()
    }
})
after(() => {
    shop.close()
    batchShop.close()
})

const callsOf = (rpcName: string) => JSON.parse(JSON.stringify(shop.calls.filter((c) => c.rpcName === rpcName))) as Call[]
const alice = { customer_id: 'alice', email: 'alice@example.com' }
// Go writes every field but the unset optional ones, and unset members of a
// oneof as null.
const goProduct = (id: string) => ({
    ...product(id), discount: { type: 'percent_off', percent_off: 10, amount_off: null },
})
const goOrder = (id: string, customerId: string) => ({
    ...order(id, customerId), products: { p1: goProduct('p1') },
})

test('the generated server runs on the Express version of this run', () => {
    const version: string = createRequire(import.meta.url)('express/package.json').version
    assert.equal(version.split('.')[0], process.env.E2E_EXPRESS)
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
        address,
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
    assert.equal(outcomes.get('PlaceOrder invalid')?.error, 'invalid request body: payment.card_token is not a string')
    assert.equal(outcomes.get('GetProduct offline')?.error, 'no credential')
    assert.deepEqual(callsOf('GetOrder').map((c) => c.params), [{ orderId: 'missing' }])
    assert.deepEqual(callsOf('CreateProduct'), [])
    assert.equal(callsOf('PlaceOrder').length, 1)
})

test('put and delete reach their routes and give their outputs', () => {
    assert.deepEqual(outcomes.get('UpdateStock'), { call: 'UpdateStock', result: { ...goProduct('p/2'), stock: 7 } })
    assert.deepEqual(callsOf('UpdateStock'), [{
        rpcName: 'UpdateStock', ctx: { admin_id: 'ada', role: 'owner' },
        params: { warehouseId: 'w 1', productId: 'p/2' }, req: { quantity: 7, note: 'restock' },
    }])
    assert.deepEqual(outcomes.get('DeleteProduct'), { call: 'DeleteProduct', result: null })
    assert.deepEqual(callsOf('DeleteProduct'), [{ rpcName: 'DeleteProduct', ctx: { admin_id: 'ada', role: 'owner' }, params: { productId: 'p1' } }])
    assert.deepEqual(outcomes.get('CancelOrder'), {
        call: 'CancelOrder', result: { ...goOrder('o7', 'alice'), state: 'ORDER_STATE_CANCELLED', note: 'late' },
    })
    assert.deepEqual(callsOf('CancelOrder'), [{ rpcName: 'CancelOrder', ctx: alice, query: { reason: 'late' }, params: { orderId: 'o7' } }])
})

test('{}, null, a 500 and an HTML 404 are errors, not zero values', () => {
    const replies: [string, string][] = [
        ['empty-object', 'unexpected answer status ""'],
        ['null', 'unexpected answer status ""'],
        ['server-error', 'unexpected HTTP status 500 Internal Server Error'],
    ]
    for (const [id, error] of replies) {
        assert.deepEqual(outcomes.get(`GetProduct ${id}`), { call: `GetProduct ${id}`, result: null, error })
        assert.deepEqual(outcomes.get(`DeleteProduct ${id}`), { call: `DeleteProduct ${id}`, result: null, error })
    }
    assert.deepEqual(outcomes.get('Ping on the shop'), { call: 'Ping on the shop', result: null, error: 'unexpected HTTP status 404 Not Found' })
})

test('a streaming method gives the error, no call', () => {
    assert.deepEqual(outcomes.get('WatchOrder'), { call: 'WatchOrder', result: null, error: 'http streams are not supported' })
    assert.deepEqual(callsOf('WatchOrder'), [])
    assert.equal(outcomes.size, 59)
})

const echoesOf = (rpcName: string) => echoes.filter((e) => e.rpcName === rpcName).map((e) => e.req)
const zeroAddress = { name: '', street: '', city: '', country: '' }

test('the zero value of every message passes the validator and comes back as the same message', () => {
    const zeros = ['Order', 'OrderEvent', 'OrderLine', 'OrderList', 'OrderRequest', 'OrderWatch', 'Product',
        'ProductList', 'ShippingAddress', 'StockUpdate', 'PingRequest', 'Note', 'Task']
    for (const m of zeros) {
        const o = outcomes.get(`zero ${m}`)
        assert.equal(o?.error, undefined, m)
        assert.equal(o?.result.same, true, m)
        assert.deepEqual(echoesOf(`Echo${m}`)[0], o?.result.got, m)
    }
    // enums as their value numbered 0, nil messages as their zero value,
    // nil lists and maps empty, unset optional members absent
    assert.deepEqual(echoesOf('EchoOrder'), [{
        id: '', customer_id: '', lines: [], state: 'ORDER_STATE_PENDING', total: 0, address: zeroAddress,
        products: {}, backorder: {}, created_at: 0, gift: false,
    }])
    assert.deepEqual(echoesOf('EchoProduct'), [{
        id: '', name: '', price: 0, stock: 0, active: false, category: 'CATEGORY_UNSPECIFIED', tags: [],
        attributes: {}, availability: {}, discount: { type: 'percent_off', percent_off: 0, amount_off: null },
    }])
    assert.deepEqual(echoesOf('EchoOrderRequest'), [{
        lines: [], address: zeroAddress, payment: { type: 'cash_on_delivery', cash_on_delivery: false, card_token: null },
    }])
    assert.deepEqual(echoesOf('EchoTask'), [{ title: '', priority: 'PRIORITY_LOW', note: { text: '' }, tags: [], labels: {} }])
})

test('a oneof without a member is refused before sending, naming it', () => {
    assert.deepEqual(outcomes.get('unset oneof'), {
        call: 'unset oneof', result: null, error: 'field discount of message Product is a oneof and has no member set',
    })
    assert.deepEqual(outcomes.get('unset oneof inside'), {
        call: 'unset oneof inside', result: null, error: 'field discount of message Product is a oneof and has no member set',
    })
    assert.deepEqual(outcomes.get('unset oneof tag'), {
        call: 'unset oneof tag', result: null, error: 'field payment of message OrderRequest is a oneof and has no member set',
    })
    assert.equal(echoesOf('EchoProduct').length, 1)
    assert.equal(echoesOf('EchoOrder').length, 1)
    assert.equal(echoesOf('EchoOrderRequest').length, 1)
})

test('a patch sends the optional members set, zero ones too, and leaves out the unset ones', () => {
    const sent = { title: 'write tests', done: false, priority: 'PRIORITY_LOW' }
    assert.deepEqual(echoesOf('PatchTask'), [sent])
    assert.deepEqual(outcomes.get('PatchTask'), { call: 'PatchTask', result: sent })
    assert.equal(outcomes.has('PatchTask unset members came back'), false)
})

test('every kind at the ends of its range arrives as sent and comes back the same', () => {
    const safe = Number.MAX_SAFE_INTEGER
    for (const end of ['low', 'high']) {
        const o = outcomes.get(`extremes ${end}`)
        assert.equal(o?.error, undefined, end)
        assert.equal(o?.result.same, true, end)
        assert.equal(outcomes.get(`extremes ${end} bytes`)?.result, true, end)
    }
    const seen = echoesOf('EchoExtremes') as Record<string, unknown>[]
    const low = seen.find((e) => e.i32 === -2147483648)
    const high = seen.find((e) => e.i32 === 2147483647)
    const all = Buffer.from(Array.from({ length: 256 }, (_, i) => i)).toString('base64')
    assert.deepEqual(low, {
        i32: -2147483648, s32: -2147483648, sf32: -2147483648, u32: 0, f32: 0, i64: -safe, s64: -safe, sf64: -safe,
        u64: 0, f64: 0, d: -Number.MAX_VALUE, b: all, ob: '', rb: ['', '', all],
        k32: { '-2147483648': '', '0': 'AA==' }, ku32: { '0': -2147483648 }, k64: { '-9223372036854775808': 0, '-1': 1 },
        ku64: { '0': 0 }, pick: { type: 'pb', pb: '', pi: null },
    })
    assert.deepEqual(high, {
        i32: 2147483647, s32: 2147483647, sf32: 2147483647, u32: 4294967295, f32: 4294967295, i64: safe, s64: safe,
        sf64: safe, u64: safe, f64: safe, d: Number.MAX_VALUE, b: '//4=', rb: [],
        k32: { '2147483647': 'eA==' }, ku32: { '4294967295': 2147483647 }, k64: { '9223372036854775807': 4294967295 },
        ku64: { '18446744073709551615': safe }, pick: { type: 'pi', pb: null, pi: 0 },
    })
    for (const name of ['i64', 's64', 'u64', 'f64', 'ku64']) {
        // The reason, then the refused field and what is wrong with it.
        assert.ok(outcomes.get(`outside ${name}`)?.error?.startsWith(`invalid request body: ${name}`), name)
    }
    assert.equal(seen.length, 4)
})

test('batch: the answers in the entries\' order, OK ones decoded into their outputs, ERROR ones errors', () => {
    const sent = {
        lines: [{ product_id: 'p1', quantity: 2, unit_price: 9.5 }],
        address,
        payment: { type: 'card_token', card_token: 'tok_visa', cash_on_delivery: null },
    }
    const answers = [
        { result: goOrder('o1', 'alice') },
        { result: { ...goOrder('o-new', 'alice'), lines: sent.lines, address: sent.address } },
        { result: { ...goOrder('o/2', 'alice'), state: 'ORDER_STATE_CANCELLED', note: 'late' } },
        { result: true, error: 'order missing not found' },
        { result: true, error: 'OrderRequest::root..payment.card_token: is not a string: payment.card_token is not a string' },
        ...[5, 6, 7, 8, 9].map((i) => ({ result: goOrder(`o${i}`, 'alice') })),
    ]
    assert.deepEqual(outcomes.get('CustomerBatch'), { call: 'CustomerBatch', result: 10 })
    answers.forEach((answer, i) => assert.deepEqual(outcomes.get(`CustomerBatch ${i}`), { call: `CustomerBatch ${i}`, ...answer }))
    assert.deepEqual(outcomes.get('CustomerBatch into a Product'), {
        call: 'CustomerBatch into a Product', result: null, error: 'method GetOrder answers *Order, not *shop.Product',
    })
    const calls = JSON.parse(JSON.stringify(batchShop.calls)) as Call[]
    assert.deepEqual(calls.slice(0, 4), [
        { rpcName: 'GetOrder', ctx: alice, params: { orderId: 'o1' } },
        { rpcName: 'PlaceOrder', ctx: alice, req: sent },
        { rpcName: 'CancelOrder', ctx: alice, query: { reason: 'late' }, params: { orderId: 'o/2' } },
        { rpcName: 'GetOrder', ctx: alice, params: { orderId: 'missing' } },
    ])
    assert.deepEqual(calls.slice(4).map((c) => c.params), [5, 6, 7, 8, 9].map((i) => ({ orderId: `o${i}` })))
})

test('batch of 11: refused before sending, with the reason the TypeScript client gives', async () => {
    const goRefusal = outcomes.get('CustomerBatch of 11')
    assert.deepEqual(goRefusal, { call: 'CustomerBatch of 11', result: 0, error: 'too many requests in the batch' })
    assert.deepEqual(batchShop.metrics.filter((m) => m.rpcName === 'CustomerBatch').map((m) => m.batchSize), [10])
    const ts = await createClient({
        baseUrl: batchShop.baseUrl,
        retrieveAdminAuth: async () => 'admin ada',
        retrieveCustomerAuth: async () => 'customer alice',
        retrieveGuestAuth: async () => 'guest',
        encryptCallback: async (plain) => plain,
        decryptCallback: async (encrypted) => encrypted,
        deviceId: 'e2e',
    }).CustomerBatch(Array.from({ length: 11 }, () => ({ rpcName: 'GetOrder' as const, params: { orderId: 'o1' } })))
    assert.deepEqual(ts, { status: 'ERROR', reason: goRefusal?.error, code: 'invalid_argument' })
})
