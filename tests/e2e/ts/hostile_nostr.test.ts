// One table of requests and callbacks that must not hurt the generated Nostr
// transport: each request that is not a stream is answered exactly once
// (with the ERROR reason where it has one), a stream sends nothing after its
// end; the next request is answered; nothing escapes the transport; and the
// handlers got only declared, well-typed members.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import createTransport, { type NostrRequest } from './nostr_transport.js'
import { ApiError } from './express_server.js'
import { order, orderRequest, product } from './shop.js'
import { Trouble, state, escaped, troubledMethods, troubledOptions, reset, settle, thrown } from './hostile.js'

const handle = createTransport(troubledMethods(), {
    NostrCustomerAuthGuard: async (appId, identifier) => {
        await state.trouble.guard?.()
        if (appId !== 'shop-app' || !identifier) throw new Error('not signed in')
        return { customer_id: identifier, email: `${identifier}@example.com` }
    },
    NostrGuestAuthGuard: async () => { await state.trouble.guard?.(); return {} },
    ...troubledOptions(),
})

const alice = { customer_id: 'alice', email: 'alice@example.com' }
const as = (rpcName: string, rest: object = {}) => ({ rpcName, appId: 'shop-app', authIdentifier: 'alice', ...rest })
const place = as('PlaceOrder', { body: orderRequest })
const placed = { status: 'OK', ...order('o-new', 'alice'), lines: orderRequest.lines, address: orderRequest.address }
const placeCall = { rpcName: 'PlaceOrder', ctx: alice, req: orderRequest }
const listed = { status: 'OK', products: [product('p1')], categories: ['CATEGORY_BOOKS'], total: 1 }
const error = (reason: string, code = 'invalid_argument') => ({ status: 'ERROR', reason, code })
const queryRefused = { ...error('invalid params or query'), field: 'query', detail: 'is not an object' }
const event = (at: number) => ({ order_id: 'o1', state: 'ORDER_STATE_PAID', at })
const watch = as('WatchOrder', { body: { order_id: 'o1' } })
const watchCall = { rpcName: 'WatchOrder', ctx: alice, req: { order_id: 'o1' } }

type Case = {
    name: string, trouble?: Trouble, request: unknown, start?: unknown, throwingRes?: true,
    answers: unknown[], received: unknown[], logged?: unknown[]
}

const cases: Case[] = [
    ...thrown.map(([what, f, reason]): Case => ({
        name: `handler throws ${what}`, trouble: { handler: f }, request: place, answers: [error(reason, 'internal')], received: [placeCall], logged: [reason],
    })),
    ...thrown.map(([what, f, reason]): Case => ({
        name: `guard throws ${what}`, trouble: { guard: f }, request: place, answers: [error(reason, 'unauthenticated')], received: [], logged: [reason],
    })),
    ...thrown.map(([what, f, reason]): Case => ({
        name: `batch operation throws ${what}`, trouble: { handler: f },
        request: as('CustomerBatch', { body: { requests: [{ rpcName: 'PlaceOrder', req: orderRequest }] } }),
        answers: [{ status: 'OK', responses: [error(reason, 'internal')] }], received: [placeCall], logged: [reason],
    })),
    {
        name: 'metricsCallback throws', trouble: { metrics: () => { throw new Error('metrics down') } },
        request: place, answers: [placed], received: [placeCall], logged: ['metrics down'],
    },
    {
        name: 'metricsCallback does JSON.stringify', trouble: { metrics: (m) => JSON.stringify(m) },
        request: place, answers: [placed], received: [placeCall], logged: ['Do not know how to serialize a BigInt'],
    },
    {
        name: 'logger.error throws while an error is answered',
        trouble: { handler: () => { throw 'boom' }, logError: () => { throw new Error('log down') } },
        request: place, answers: [error('boom', 'internal')], received: [placeCall], logged: ['boom', 'log down'],
    },
    {
        name: 'the answer callback throws: still one call', request: place, throwingRes: true,
        answers: [placed], received: [placeCall], logged: ['relay down'],
    },
    { name: 'null request', request: null, answers: [error('invalid request, is not an object')], received: [] },
    { name: 'a number as request', request: 42, answers: [error('invalid request, is not an object')], received: [] },
    { name: 'a string as request', request: 'PlaceOrder', answers: [error('invalid request, is not an object')], received: [] },
    // Every request is answered: an rpcName no Nostr method has, also a
    // member every object inherits, or a method that is not nostr.
    ...([
        ['an rpcName that does not convert to text', { rpcName: { toString: 1 } }],
        ['no rpcName', { appId: 'shop-app' }],
        ['an empty rpcName', as('')],
        ['an unknown rpcName', as('Nope')],
        ['rpcName constructor', as('constructor', { body: orderRequest })],
        ['rpcName toString', as('toString')],
        ['rpcName __proto__', as('__proto__')],
        ['a method that is not nostr', as('GetOrder', { params: { orderId: 'o1' } })],
    ] as const).map(([name, request]): Case => ({
        name, request, answers: [error('unkown rpcName')], received: [], logged: ['unkown rpcName'],
    })),
    { name: 'a start time BigInt refuses', request: place, start: 'soon', answers: [placed], received: [placeCall] },
    { name: 'a start time that is no string', request: place, start: 1.5, answers: [placed], received: [placeCall] },
    { name: 'query a number', request: as('ListProducts', { query: 42 }), answers: [queryRefused], received: [] },
    { name: 'query a string', request: as('ListProducts', { query: 'limit=1' }), answers: [queryRefused], received: [] },
    {
        name: 'query with an operator object and undeclared members',
        request: as('ListProducts', { query: { limit: '1', owner: { $ne: null } }, params: { id: 'x' } }),
        answers: [listed], received: [{ rpcName: 'ListProducts', ctx: {}, query: { limit: '1' } }],
    },
    {
        name: 'query absent, params and extra members given',
        request: as('PlaceOrder', { body: orderRequest, query: { a: 'b' }, params: { id: 'x' }, ctx: { customer_id: 'mallory' } }),
        answers: [placed], received: [placeCall],
    },
    {
        name: 'batch rpcName an object', trouble: { metrics: (m) => m.map((x) => x.rpcName.toLowerCase()) },
        request: as('CustomerBatch', { body: { requests: [{ rpcName: { x: 1 } }] } }),
        answers: [error('invalid body, an entry has no rpcName')], received: [],
    },
    { name: 'batch without a body', request: as('CustomerBatch'), answers: [error('invalid body, is not an array')], received: [] },
    { name: 'batch body null', request: as('CustomerBatch', { body: null }), answers: [error('invalid body, is not an array')], received: [] },
    {
        name: 'batch entries with undeclared members',
        request: as('CustomerBatch', {
            body: {
                requests: [
                    { rpcName: 'PlaceOrder', req: orderRequest, query: 'limit=1', params: { orderId: 'o3' }, ctx: {} },
                ],
            },
        }),
        answers: [{ status: 'OK', responses: [placed] }], received: [placeCall],
    },
    {
        name: 'batch entries of methods that are not nostr, or inherited names',
        request: as('CustomerBatch', {
            body: {
                requests: [
                    { rpcName: 'GetOrder', params: { orderId: 'o1' } },
                    { rpcName: 'CancelOrder', params: { orderId: 'o1' } },
                    { rpcName: 'constructor', req: orderRequest },
                    { rpcName: 'hasOwnProperty' },
                    { rpcName: 'PlaceOrder', req: orderRequest },
                ],
            },
        }),
        answers: [{ status: 'OK', responses: [error('unkown rpcName'), error('unkown rpcName'), error('unkown rpcName'), error('unkown rpcName'), placed] }],
        received: [placeCall],
    },
    {
        name: 'stream: nothing after its ERROR end',
        trouble: { stream: async (cb) => { cb(event(1), null); cb(event(2), new Error('watch ended')); cb(event(3), null); cb(event(4), new Error('again')) } },
        request: watch, answers: [{ status: 'OK', ...event(1) }, error('watch ended', 'internal')], received: [watchCall],
    },
    {
        name: 'stream: a string error', trouble: { stream: async (cb) => { cb(undefined, 'gone') } },
        request: watch, answers: [error('gone', 'internal')], received: [watchCall],
    },
    {
        name: 'stream: rejects with undefined, then calls back',
        trouble: {
            stream: (cb) => {
                cb(event(1), null)
                setTimeout(() => cb(event(2), null), 5)
                return Promise.reject(undefined)
            },
        },
        request: watch, answers: [{ status: 'OK', ...event(1) }, error('internal error', 'internal')], received: [watchCall],
    },
    {
        name: 'stream: an ApiError ends it with its code',
        trouble: { stream: async (cb) => { cb(event(1), null); cb(undefined, new ApiError('unavailable', 'feed paused')); cb(event(2), null) } },
        request: watch, answers: [{ status: 'OK', ...event(1) }, error('feed paused', 'unavailable')], received: [watchCall],
    },
    {
        name: 'stream: rejects with an ApiError',
        trouble: { stream: (cb) => { cb(event(1), null); return Promise.reject(new ApiError('resource_exhausted', 'too many watchers')) } },
        request: watch, answers: [{ status: 'OK', ...event(1) }, error('too many watchers', 'resource_exhausted')], received: [watchCall],
    },
    {
        name: 'stream: throws null', trouble: { handler: () => { throw null } },
        request: watch, answers: [error('internal error', 'internal')], received: [watchCall],
    },
    // An error of any value but null and undefined ends the stream, and so
    // does a rejection of any value.
    ...([0, '', false, NaN] as const).map((err): Case => ({
        name: `stream: the error ${JSON.stringify(err)}`, trouble: { stream: async (cb) => { cb(event(1), null); cb(event(2), err); cb(event(3), null) } },
        request: watch, answers: [{ status: 'OK', ...event(1) }, error('internal error', 'internal')], received: [watchCall],
    })),
    ...([0, '', false, null] as const).map((value): Case => ({
        name: `stream: rejects with ${JSON.stringify(value)}`, trouble: { stream: (cb) => { cb(event(1), undefined); return Promise.reject(value) } },
        request: watch, answers: [{ status: 'OK', ...event(1) }, error('internal error', 'internal')], received: [watchCall],
    })),
    // Events pass the output's validator; one that fails ends the stream.
    ...([
        ['a wrong type', { ...event(2), at: 'soon' }],
        ['null', null],
        ['an unknown state', { ...event(2), state: 'LOST' }],
    ] as const).map(([what, bad]): Case => ({
        name: `stream: an event of ${what}`, trouble: { stream: async (cb) => { cb(event(1), null); cb(bad, null); cb(event(3), null) } },
        request: watch, answers: [{ status: 'OK', ...event(1) }, error('internal error', 'internal')], received: [watchCall],
    })),
]

for (const c of cases) {
    test(`nostr: ${c.name}`, async () => {
        reset(c.trouble)
        const answers: unknown[] = []
        const res = (a: object) => {
            answers.push(a)
            if (c.throwingRes) throw new Error('relay down')
        }
        const start = 'start' in c ? c.start : process.hrtime.bigint().toString()
        await handle(c.request as NostrRequest, res, start as string, Date.now())
        await settle()
        assert.deepEqual(answers, c.answers)
        assert.deepStrictEqual(state.received, c.received)
        if (c.logged) assert.deepEqual(state.logged, c.logged)
        if (c.start !== undefined) assert.ok(state.metrics.every((m) => m.start > 0n), 'the start time is now')
        reset()
        const next: unknown[] = []
        await handle(place as NostrRequest, (a) => next.push(a), '0', 0)
        assert.deepEqual(next, [placed], 'the next request')
        assert.deepEqual(escaped, [])
    })
}

test('nostr: the process is alive at the end, nothing escaped', async () => {
    await settle()
    assert.deepEqual(escaped, [])
})
