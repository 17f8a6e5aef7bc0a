// Every method of the example shop called through the generated HTTP client
// against the generated Express server. The run's Express major version is in
// E2E_EXPRESS; E2E_STATIC, when set, is the folder served as static files.
import { test, before, after } from 'node:test'
import assert from 'node:assert/strict'
import http from 'node:http'
import { createRequire } from 'node:module'
import * as Types from './types.js'
import createClient, { ClientParams } from './http_client.js'
import createServer from './express_server.js'
import { serveOnLoopback } from './loopback.js'
import { startShop, shopMethods, shopGuards, product, order, orderRequest, address, Call } from './shop.js'

let shop: Awaited<ReturnType<typeof startShop>>

before(async () => { shop = await startShop(process.env.E2E_STATIC) })
after(() => shop.close())

const client = (over: Partial<ClientParams> = {}) => createClient({
    baseUrl: shop.baseUrl,
    retrieveAdminAuth: async () => 'admin ada',
    retrieveCustomerAuth: async () => 'customer alice',
    retrieveGuestAuth: async () => 'guest',
    encryptCallback: async (plain) => plain,
    decryptCallback: async (encrypted) => encrypted,
    deviceId: 'e2e',
    ...over,
})

const alice = { customer_id: 'alice', email: 'alice@example.com' }
const ada = { admin_id: 'ada', role: 'owner' }

// The calls the handlers saw during f, as plain data (Express 5 hands over
// params and query as objects without prototype).
const callsOf = async <T>(f: () => Promise<T>) => {
    shop.calls.length = 0
    const result = await f()
    return { result, calls: JSON.parse(JSON.stringify(shop.calls)) as Call[] }
}

test('the generated server runs on the Express version of this run', () => {
    const version: string = createRequire(import.meta.url)('express/package.json').version
    assert.equal(version.split('.')[0], process.env.E2E_EXPRESS)
})

test('get: a route parameter holding "/" and "?" arrives whole', async () => {
    const { result, calls } = await callsOf(() => client().GetProduct({ productId: 'a/b?c=1' }))
    assert.deepEqual(result, { status: 'OK', ...product('a/b?c=1') })
    assert.deepEqual(calls, [{ rpcName: 'GetProduct', ctx: {}, params: { productId: 'a/b?c=1' } }])
})

test('get: query items arrive, unset ones are absent; an empty query adds nothing', async () => {
    const api = client()
    const { result, calls } = await callsOf(() => api.ListProducts({ category: 'CATEGORY_BOOKS', limit: '2' }))
    assert.deepEqual(result, { status: 'OK', products: [product('p1')], categories: ['CATEGORY_BOOKS'], total: 1 })
    assert.deepEqual(calls[0].query, { category: 'CATEGORY_BOOKS', limit: '2' })
    const none = await callsOf(() => api.ListProducts({}))
    assert.deepEqual(none.calls[0].query, {})
    const admin = await callsOf(() => api.ListOrders({ state: 'ORDER_STATE_PAID & more' }))
    assert.deepEqual(admin.result, { status: 'OK', orders: [order('o1', 'alice')], total: 1 })
    assert.deepEqual(admin.calls, [{ rpcName: 'ListOrders', ctx: ada, query: { state: 'ORDER_STATE_PAID & more' } }])
})

test('post: the body arrives validated, with the credential', async () => {
    const api = client()
    const placed = await callsOf(() => api.PlaceOrder(orderRequest))
    assert.deepEqual(placed.calls, [{ rpcName: 'PlaceOrder', ctx: alice, req: orderRequest }])
    assert.deepEqual(placed.result, { status: 'OK', ...order('o-new', 'alice'), lines: orderRequest.lines, address })
    const created = await callsOf(() => api.CreateProduct(product('p9')))
    assert.deepEqual(created.result, { status: 'OK', ...product('p9') })
    assert.deepEqual(created.calls, [{ rpcName: 'CreateProduct', ctx: ada, req: product('p9') }])
})

test('put: route parameters and body arrive, with the credential', async () => {
    const { result, calls } = await callsOf(() =>
        client().UpdateStock({ quantity: 7, note: 'restock' }, { warehouseId: 'w 1', productId: 'p/2' }))
    assert.deepEqual(result, { status: 'OK', ...product('p/2'), stock: 7 })
    assert.deepEqual(calls, [{
        rpcName: 'UpdateStock', ctx: ada,
        params: { warehouseId: 'w 1', productId: 'p/2' }, req: { quantity: 7, note: 'restock' },
    }])
})

test('delete: empty input and output; route parameter, query and credential arrive', async () => {
    const api = client()
    const deleted = await callsOf(() => api.DeleteProduct({ productId: 'p1' }))
    assert.deepEqual(deleted.result, { status: 'OK' })
    assert.deepEqual(deleted.calls, [{ rpcName: 'DeleteProduct', ctx: ada, params: { productId: 'p1' } }])
    const cancelled = await callsOf(() => api.CancelOrder({ reason: 'changed my mind' }, { orderId: 'o?7' }))
    assert.deepEqual(cancelled.result, {
        status: 'OK', ...order('o?7', 'alice'), state: 'ORDER_STATE_CANCELLED', note: 'changed my mind',
    })
    assert.deepEqual(cancelled.calls, [{
        rpcName: 'CancelOrder', ctx: alice, query: { reason: 'changed my mind' }, params: { orderId: 'o?7' },
    }])
})

test('validation failure: the handler is not called', async () => {
    const bad = { ...orderRequest, payment: { type: 'cheque' } } as unknown as Types.OrderRequest
    const { result, calls } = await callsOf(() => client().PlaceOrder(bad))
    assert.deepEqual(result, { status: 'ERROR', reason: 'invalid request body', code: 'invalid_argument', field: 'payment', detail: 'unknown type cheque' })
    assert.deepEqual(calls, [])
    assert.ok(shop.errors.some((e) => e === 'OrderRequest::root..payment: unknown type cheque'))
})

test('guard failure: the guard\'s error is the reason; a null credential stops the client', async () => {
    const { result, calls } = await callsOf(() =>
        client({ retrieveAdminAuth: async () => 'customer alice' }).DeleteProduct({ productId: 'p1' }))
    assert.deepEqual(result, { status: 'ERROR', reason: 'not signed in', code: 'unauthenticated' })
    assert.deepEqual(calls, [])
    await assert.rejects(client({ retrieveCustomerAuth: async () => null }).GetOrder({ orderId: 'o1' }),
        { message: 'retrieveCustomerAuth() returned null' })
})

test('handler failure: the error\'s message is the reason', async () => {
    const result = await client().GetOrder({ orderId: 'missing' })
    assert.deepEqual(result, { status: 'ERROR', reason: 'order missing not found', code: 'internal' })
})

test('checkResult: a result that breaks its type becomes an ERROR', async () => {
    const checked = client({ checkResult: true })
    assert.deepEqual(await checked.GetProduct({ productId: 'broken' }),
        { status: 'ERROR', reason: 'Product::root..price: is not a number', code: 'internal' })
    assert.deepEqual(await checked.GetProduct({ productId: 'p1' }), { status: 'OK', ...product('p1') })
    const unchecked = await client().GetProduct({ productId: 'broken' })
    assert.equal(unchecked.status === 'OK' && unchecked.price, 'free')
})

test('batch of 10: every operation answered in order, failures in place', async () => {
    const requests: Types.CustomerMethodInputs[] = [
        { rpcName: 'GetOrder', params: { orderId: 'o1' } },
        { rpcName: 'PlaceOrder', req: orderRequest },
        { rpcName: 'CancelOrder', query: { reason: 'late' }, params: { orderId: 'o2' } },
        { rpcName: 'GetOrder', params: { orderId: 'missing' } },
        { rpcName: 'PlaceOrder', req: { ...orderRequest, lines: 'none' } as unknown as Types.OrderRequest },
        { rpcName: 'ListProducts', query: {} } as unknown as Types.CustomerMethodInputs,
        ...['o3', 'o4', 'o5', 'o6'].map((orderId): Types.GetOrder_Input => ({ rpcName: 'GetOrder', params: { orderId } })),
    ]
    const { result, calls } = await callsOf(() => client().CustomerBatch(requests))
    assert.equal(result.status, 'OK')
    assert.ok(result.status === 'OK')
    assert.deepEqual(result.responses, [
        { status: 'OK', ...order('o1', 'alice') },
        { status: 'OK', ...order('o-new', 'alice'), lines: orderRequest.lines, address },
        { status: 'OK', ...order('o2', 'alice'), state: 'ORDER_STATE_CANCELLED', note: 'late' },
        { status: 'ERROR', reason: 'order missing not found', code: 'internal' },
        { status: 'ERROR', reason: 'OrderRequest::root..lines: is not an array', code: 'invalid_argument', field: 'lines', detail: 'is not an array' },
        { status: 'ERROR', reason: 'unkown rpcName', code: 'invalid_argument' },
        ...['o3', 'o4', 'o5', 'o6'].map((id) => ({ status: 'OK', ...order(id, 'alice') })),
    ])
    assert.deepEqual(calls.map((c) => c.rpcName), ['GetOrder', 'PlaceOrder', 'CancelOrder', 'GetOrder', 'GetOrder', 'GetOrder', 'GetOrder', 'GetOrder'])
    assert.ok(calls.every((c) => JSON.stringify(c.ctx) === JSON.stringify(alice)))
    const batchMetric = shop.metrics.filter((m) => m.rpcName === 'CustomerBatch').at(-1)
    assert.equal(batchMetric?.batchSize, 10)
})

test('batch of 11: refused before the guard runs', async () => {
    const requests = Array.from({ length: 11 }, (): Types.GetOrder_Input => ({ rpcName: 'GetOrder', params: { orderId: 'o1' } }))
    const { result, calls } = await callsOf(() =>
        client({ retrieveCustomerAuth: async () => 'nobody' }).CustomerBatch(requests))
    assert.deepEqual(result, { status: 'ERROR', reason: 'too many requests in the batch', code: 'invalid_argument' })
    assert.deepEqual(calls, [])
})

test('streaming: the HTTP client refuses it without a request', async () => {
    const answers: unknown[] = []
    const { calls } = await callsOf(() => assert.rejects(
        client().WatchOrder({ order_id: 'o1' }, (v) => answers.push(v)),
        { message: 'http streams are not supported' }))
    assert.deepEqual(calls, [])
    assert.deepEqual(answers, [])
})

test('metrics: one per call, with the auth context and the error', async () => {
    shop.metrics.length = 0
    await client().GetOrder({ orderId: 'o1' })
    await client().GetOrder({ orderId: 'missing' })
    assert.equal(shop.metrics.length, 2)
    const [ok, failed] = shop.metrics
    assert.deepEqual({ ...ok, startMs: 0, start: 0n, parse: 0n, guard: 0n, validate: 0n, handle: 0n }, {
        rpcName: 'GetOrder', batch: false, nostr: false, batchSize: 0, ...alice,
        startMs: 0, start: 0n, parse: 0n, guard: 0n, validate: 0n, handle: 0n,
    })
    assert.ok(ok.start > 0n && ok.parse >= ok.start && ok.guard >= ok.parse && ok.handle >= ok.validate)
    assert.equal(failed.error, 'order missing not found')
    assert.equal((failed as Types.CustomerContext).customer_id, 'alice')
})

test('unknown GET paths: index.html with staticFiles, else not found', async () => {
    const page = await fetch(`${shop.baseUrl}/some/page`)
    if (process.env.E2E_STATIC) {
        assert.equal(page.status, 200)
        assert.equal(await page.text(), '<h1>shop</h1>\n')
        const api = await fetch(`${shop.baseUrl}/products`, { headers: { authorization: 'guest' } })
        assert.equal((await api.json()).status, 'OK')
    } else {
        assert.equal(page.status, 404)
        await page.arrayBuffer()
    }
})

// A request the way a client other than the generated one may send it.
const raw = async (method: string, path: string, authorization: string, body?: object) => {
    const reply = await fetch(`${shop.baseUrl}${path}`, {
        method, headers: { authorization, 'content-type': 'application/json' },
        ...(body === undefined ? {} : { body: JSON.stringify(body) }),
    })
    return reply.json()
}

test('route parameters and query items reach a handler only as strings', async () => {
    const refused = (field: string) => ({ status: 'ERROR', reason: 'invalid params or query', code: 'invalid_argument', field, detail: 'is not a string' })
    const cases: [string, string, string, string][] = [
        ['DELETE', '/orders/o1?reason=a&reason=b', 'customer alice', 'reason'],
        ['GET', '/products?limit=1&limit=2', 'guest', 'limit'],
    ]
    // Express 4 parses nested query items into objects; Express 5 does not.
    if (process.env.E2E_EXPRESS === '4') cases.push(['GET', '/products?limit[$gt]=0', 'guest', 'limit'])
    for (const [method, path, authorization, field] of cases) {
        shop.metrics.length = 0
        const { result, calls } = await callsOf(() => raw(method, path, authorization))
        assert.deepEqual(result, refused(field), path)
        assert.deepEqual(calls, [], path)
        assert.deepEqual(shop.metrics.map((m) => m.error), ['invalid params or query'], path)
    }
    // Express 5 keeps the name 'limit[$gt]', which is not a declared item.
    if (process.env.E2E_EXPRESS === '5') {
        const { calls } = await callsOf(() => raw('GET', '/products?limit[$gt]=0', 'guest'))
        assert.deepEqual(calls[0]?.query, {})
    }
})

test('batch: an entry that is not an object fails the batch before anything runs', async () => {
    const valid: Types.GetOrder_Input = { rpcName: 'GetOrder', params: { orderId: 'o1' } }
    for (const entry of [null, 'GetOrder', 7]) {
        const requests = [valid, entry] as unknown as Types.CustomerMethodInputs[]
        const { result, calls } = await callsOf(() => client().CustomerBatch(requests))
        assert.deepEqual(result, { status: 'ERROR', reason: 'invalid body, an entry is not an object', code: 'invalid_argument' })
        assert.deepEqual(calls, [])
    }
})

test('batch: an entry whose params or query are not strings gets its ERROR, the others run', async () => {
    const refused = (field: string, detail: string) => ({ status: 'ERROR', reason: 'invalid params or query', code: 'invalid_argument', field, detail })
    const requests = [
        { rpcName: 'GetOrder', params: { orderId: { $ne: null } } },
        { rpcName: 'GetOrder' },
        { rpcName: 'CancelOrder', query: { reason: ['a', 'b'] }, params: { orderId: 'o2' } },
        { rpcName: 'GetOrder', params: { orderId: 'o1' } },
    ] as unknown as Types.CustomerMethodInputs[]
    const { result, calls } = await callsOf(() => client().CustomerBatch(requests))
    assert.deepEqual(result, { status: 'OK', responses: [refused('orderId', 'is not a string'), refused('orderId', 'is missing'),
        refused('reason', 'is not a string'), { status: 'OK', ...order('o1', 'alice') }] })
    assert.deepEqual(calls, [{ rpcName: 'GetOrder', ctx: alice, params: { orderId: 'o1' } }])
})

// One request on a connection of its own: after an error answer with
// throwErrors set, Express's final handler closes the connection (the answer
// has been sent), so a connection is never reused here.
const request = (url: string, authorization: string) => new Promise<unknown>((resolve, reject) => {
    http.get(url, { agent: false, headers: { authorization } }, (res) => {
        let body = ''
        res.setEncoding('utf8').on('data', (chunk) => { body += chunk }).on('end', () => resolve(JSON.parse(body)))
    }).on('error', reject)
})

test('throwErrors: the error goes to Express, the server goes on answering', async () => {
    const calls: Call[] = []
    const errors: unknown[] = []
    const server = await serveOnLoopback(createServer(shopMethods(calls), {
        ...shopGuards, throwErrors: true, metricsCallback: () => {}, logger: { log: () => {}, error: (e) => errors.push(e) },
    }))
    try {
        const orders = `${server.baseUrl}/orders`
        assert.deepEqual(await request(`${orders}/missing`, 'customer alice'), { status: 'ERROR', reason: 'order missing not found', code: 'internal' })
        assert.deepEqual(await request(`${orders}/o1`, 'nobody'), { status: 'ERROR', reason: 'not signed in', code: 'unauthenticated' })
        assert.deepEqual(await request(`${orders}/o1`, 'customer alice'), { status: 'OK', ...order('o1', 'alice') })
        assert.deepEqual(errors, ['order missing not found', 'not signed in'])
        assert.deepEqual(calls.map((c) => c.rpcName), ['GetOrder', 'GetOrder'])
    } finally {
        server.close()
    }
})
