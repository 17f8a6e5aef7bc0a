// The generated Nostr client wired to the generated Nostr transport through
// in-memory send and subscribe functions: what a relay would carry is handed
// from one to the other directly, no network.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import * as Types from './types.js'
import createTransport, { type NostrRequest } from './nostr_transport.js'
import createNostrClient from './nostr_client.js'
import { shopMethods, Call, order, orderRequest, product, address } from './shop.js'

const wire = (methods: Types.ServerMethods) => {
    const calls: Call[] = []
    const metrics: Types.RequestMetric[] = []
    const errors: unknown[] = []
    const handle = createTransport({ ...shopMethods(calls), ...methods }, {
        NostrCustomerAuthGuard: async (appId, identifier) => {
            if (appId !== 'shop-app' || !identifier) throw new Error('not signed in')
            return { customer_id: identifier, email: `${identifier}@example.com` }
        },
        NostrGuestAuthGuard: async () => ({}),
        metricsCallback: (m) => metrics.push(...m),
        logger: { log: () => {}, error: (e) => errors.push(e) },
    })
    // What the relay saw: the destination and the request.
    const sent: { to: string, message: NostrRequest }[] = []
    const send = (to: string, message: NostrRequest) => new Promise<any>((resolve) => {
        sent.push({ to, message })
        void handle({ ...message, appId: 'shop-app' }, resolve, process.hrtime.bigint().toString(), Date.now())
    })
    const subscribe = (to: string, message: NostrRequest, cb: (res: any) => void) => {
        sent.push({ to, message })
        void handle({ ...message, appId: 'shop-app' }, cb, process.hrtime.bigint().toString(), Date.now())
    }
    const client = (identifier = 'alice') => createNostrClient({
        pubDestination: 'npub1shop',
        retrieveNostrCustomerAuth: async () => identifier,
        retrieveNostrGuestAuth: async () => 'guest',
        checkResult: true,
    }, send, subscribe)
    return { handle, client, calls, metrics, errors, sent }
}

const alice = { customer_id: 'alice', email: 'alice@example.com' }

test('plain: query and body reach the handler, the result comes back checked', async () => {
    const { client, calls, sent, metrics } = wire({})
    assert.deepEqual(await client().ListProducts({ limit: '1' }),
        { status: 'OK', products: [product('p1')], categories: ['CATEGORY_BOOKS'], total: 1 })
    assert.deepEqual(sent, [{ to: 'npub1shop', message: { rpcName: 'ListProducts', authIdentifier: 'guest', query: { limit: '1' } } }])
    assert.deepEqual(await client().PlaceOrder(orderRequest),
        { status: 'OK', ...order('o-new', 'alice'), lines: orderRequest.lines, address })
    assert.deepEqual(calls, [
        { rpcName: 'ListProducts', ctx: {}, query: { limit: '1' } },
        { rpcName: 'PlaceOrder', ctx: alice, req: orderRequest },
    ])
    assert.deepEqual(metrics.map((m) => [m.rpcName, m.nostr, m.error]), [['ListProducts', true, undefined], ['PlaceOrder', true, undefined]])
})

test('plain: validation and guard failures answer an ERROR', async () => {
    const { client, calls } = wire({})
    const bad = { ...orderRequest, address: null } as unknown as Types.OrderRequest
    assert.deepEqual(await client().PlaceOrder(bad), { status: 'ERROR', reason: 'invalid request body', code: 'internal' })
    assert.deepEqual(await client('').PlaceOrder(orderRequest), { status: 'ERROR', reason: 'not signed in', code: 'internal' })
    assert.deepEqual(calls, [])
})

test('batch: operations answered in order, nostr methods only; 11 are refused', async () => {
    const { client, calls } = wire({})
    const result = await client().CustomerBatch([
        { rpcName: 'PlaceOrder', req: orderRequest },
        { rpcName: 'GetOrder', params: { orderId: 'o1' } },
        { rpcName: 'CancelOrder', query: { reason: 'late' }, params: { orderId: 'o2' } },
        { rpcName: 'PlaceOrder', req: { ...orderRequest, payment: { type: 'cheque' } } as unknown as Types.OrderRequest },
        { rpcName: 'WatchOrder', req: { order_id: 'o1' } } as unknown as Types.CustomerMethodInputs,
    ])
    assert.deepEqual(result, {
        status: 'OK', responses: [
            { status: 'OK', ...order('o-new', 'alice'), lines: orderRequest.lines, address },
            { status: 'ERROR', reason: 'unkown rpcName' },
            { status: 'ERROR', reason: 'unkown rpcName' },
            { status: 'ERROR', reason: 'OrderRequest::root..payment: unknown type cheque' },
            { status: 'ERROR', reason: 'unkown rpcName' },
        ],
    })
    assert.deepEqual(calls.map((c) => [c.rpcName, c.ctx]), [['PlaceOrder', alice]])
    const eleven = Array.from({ length: 11 }, (): Types.PlaceOrder_Input => ({ rpcName: 'PlaceOrder', req: orderRequest }))
    assert.deepEqual(await client().CustomerBatch(eleven), { status: 'ERROR', reason: 'too many requests in the batch', code: 'internal' })
    assert.equal(calls.length, 1)
})

test('streaming: every event is one answer, the end arrives as an ERROR', { timeout: 10000 }, async () => {
    const { client, calls, metrics } = wire({})
    const answers: unknown[] = []
    const ended = new Promise<void>((resolve) => {
        void client().WatchOrder({ order_id: 'o1' }, (res) => {
            answers.push(res)
            if (res.status === 'ERROR') resolve()
        })
    })
    await ended
    assert.deepEqual(answers, [
        { status: 'OK', order_id: 'o1', state: 'ORDER_STATE_PAID', at: 1 },
        { status: 'OK', order_id: 'o1', state: 'ORDER_STATE_SHIPPED', at: 2 },
        { status: 'OK', order_id: 'o1', state: 'ORDER_STATE_CANCELLED', at: 3 },
        { status: 'ERROR', reason: 'watch ended', code: 'internal' },
    ])
    assert.deepEqual(calls, [{ rpcName: 'WatchOrder', ctx: alice, req: { order_id: 'o1' } }])
    assert.deepEqual(metrics.map((m) => m.error), [undefined, undefined, undefined, 'watch ended'])
})

test('unknown, missing or not nostr rpc name: answered ERROR, once', async () => {
    const { handle, errors, metrics, calls } = wire({})
    const answers: object[] = []
    for (const rpcName of ['Nope', 'GetOrder', undefined, '']) {
        await handle({ ...(rpcName === undefined ? {} : { rpcName }), authIdentifier: 'alice', appId: 'shop-app' }, (a) => answers.push(a), '0', 0)
    }
    const unknown = { status: 'ERROR', reason: 'unkown rpcName' }
    assert.deepEqual(answers, [unknown, unknown, unknown, unknown])
    assert.deepEqual(metrics.map((m) => [m.rpcName, m.error]), [['Nope', 'unkown rpcName'], ['GetOrder', 'unkown rpcName'], ['unkown', 'unkown rpcName'], ['unkown', 'unkown rpcName']])
    assert.deepEqual(errors, ['unkown rpcName', 'unkown rpcName', 'unkown rpcName', 'unkown rpcName'])
    assert.deepEqual(calls, [])
})

test('missing implementation: an ERROR answer, in a batch for that operation only', async () => {
    const { client } = wire({ ListProducts: undefined, PlaceOrder: undefined })
    assert.deepEqual(await client().ListProducts({}), { status: 'ERROR', reason: 'method: ListProducts is not implemented', code: 'internal' })
    const result = await client().CustomerBatch([
        { rpcName: 'PlaceOrder', req: orderRequest },
        { rpcName: 'GetOrder', params: { orderId: 'o1' } },
    ])
    assert.deepEqual(result, {
        status: 'OK', responses: [
            { status: 'ERROR', reason: 'method not defined: PlaceOrder' },
            { status: 'ERROR', reason: 'unkown rpcName' },
        ],
    })
})

test('query items and batch entries reach a handler only as strings', async () => {
    const { handle, calls, metrics } = wire({})
    const refused = { status: 'ERROR', reason: 'invalid params or query' }
    const answers: object[] = []
    const answer = (a: object) => answers.push(a)
    const query = { limit: { $gt: 0 } } as unknown as Record<string, string>
    await handle({ rpcName: 'ListProducts', authIdentifier: 'guest', appId: 'shop-app', query }, answer, '0', 0)
    assert.deepEqual(answers, [refused])
    assert.deepEqual(metrics.map((m) => m.error), ['invalid params or query'])
    answers.length = 0
    const requests = [
        { rpcName: 'PlaceOrder', req: orderRequest, params: { orderId: { $ne: null } }, query: { reason: ['a', 'b'] }, ctx: { customer_id: 'mallory' } },
    ]
    await handle({ rpcName: 'CustomerBatch', authIdentifier: 'alice', appId: 'shop-app', body: { requests } }, answer, '0', 0)
    assert.deepEqual(answers, [{ status: 'OK', responses: [{ status: 'OK', ...order('o-new', 'alice'), lines: orderRequest.lines, address }] }])
    assert.deepEqual(calls, [{ rpcName: 'PlaceOrder', ctx: alice, req: orderRequest }])
})

test('batch: an entry that is not an object fails the batch before anything runs', async () => {
    const { client, calls } = wire({})
    const requests = [{ rpcName: 'PlaceOrder', req: orderRequest }, null] as unknown as Types.CustomerMethodInputs[]
    assert.deepEqual(await client().CustomerBatch(requests), { status: 'ERROR', reason: 'invalid body, an entry is not an object', code: 'internal' })
    assert.deepEqual(calls, [])
})
