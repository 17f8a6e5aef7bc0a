// One table of requests and callbacks that must not hurt the generated
// Express server (the run's Express major version is in E2E_EXPRESS): each
// case is answered exactly once, with the ERROR reason where it has one; the
// next request is answered; nothing escapes the server; and the handlers got
// only declared, well-typed members.
import { test, before, after } from 'node:test'
import assert from 'node:assert/strict'
import http from 'node:http'
import createServer from './express_server.js'
import { serveOnLoopback } from './loopback.js'
import { order, orderRequest } from './shop.js'
import { Trouble, state, escaped, troubledMethods, troubledGuards, troubledOptions, reset, settle, thrown } from './hostile.js'

// Every response the server ends.
let ends = 0
const end = http.ServerResponse.prototype.end
http.ServerResponse.prototype.end = function (this: http.ServerResponse, ...args: unknown[]) {
    ends++
    return (end as (...a: unknown[]) => http.ServerResponse).apply(this, args)
} as typeof end

let server: Awaited<ReturnType<typeof serveOnLoopback>>
before(async () => { server = await serveOnLoopback(createServer(troubledMethods(), { ...troubledGuards(), ...troubledOptions() })) })
after(() => server.close())

const alice = { customer_id: 'alice', email: 'alice@example.com' }
const getOrder = { rpcName: 'GetOrder', ctx: alice, params: { orderId: 'o1' } }
const okOrder = { status: 'OK', ...order('o1', 'alice') }
const error = (reason: string) => ({ status: 'ERROR', reason })

// A request as any client may send it; body is the raw JSON text, none when
// undefined.
const send = async (method: string, path: string, body?: string, authorization = 'customer alice') => {
    const headers: Record<string, string> = { authorization }
    if (body !== undefined) headers['content-type'] = 'application/json'
    const reply = await fetch(`${server.baseUrl}${path}`, { method, headers, ...(body === undefined ? {} : { body }) })
    return reply.json()
}

type Case = {
    name: string, trouble?: Trouble, method: string, path: string, body?: string, auth?: string,
    answer: unknown, received: unknown[], logged?: unknown[]
}

const cases: Case[] = [
    ...thrown.map(([what, f, reason]): Case => ({
        name: `handler throws ${what}`, trouble: { handler: f }, method: 'GET', path: '/orders/o1',
        answer: error(reason), received: [getOrder], logged: [reason],
    })),
    ...thrown.map(([what, f, reason]): Case => ({
        name: `guard throws ${what}`, trouble: { guard: f }, method: 'GET', path: '/orders/o1',
        answer: error(reason), received: [], logged: [reason],
    })),
    ...thrown.map(([what, f, reason]): Case => ({
        name: `batch operation throws ${what}`, trouble: { handler: f }, method: 'POST', path: '/customer/batch',
        body: '{"requests":[{"rpcName":"GetOrder","params":{"orderId":"o1"}}]}',
        answer: { status: 'OK', responses: [error(reason)] }, received: [getOrder], logged: [reason],
    })),
    {
        name: 'metricsCallback throws', trouble: { metrics: () => { throw new Error('metrics down') } },
        method: 'GET', path: '/orders/o1', answer: okOrder, received: [getOrder], logged: ['metrics down'],
    },
    {
        name: 'metricsCallback does JSON.stringify (RequestStats holds bigints)', trouble: { metrics: (m) => JSON.stringify(m) },
        method: 'GET', path: '/orders/o1', answer: okOrder, received: [getOrder], logged: ['Do not know how to serialize a BigInt'],
    },
    {
        name: 'metricsCallback rejects', trouble: { metrics: async () => { throw 'late' } },
        method: 'GET', path: '/orders/o1', answer: okOrder, received: [getOrder], logged: ['late'],
    },
    {
        name: 'metricsCallback throws after an ERROR answer', trouble: { metrics: () => { throw null }, guard: () => { throw 'no' } },
        method: 'GET', path: '/orders/o1', answer: error('no'), received: [], logged: ['no', 'internal error'],
    },
    {
        name: 'logger.error throws while an error is answered',
        trouble: { handler: () => { throw 'boom' }, logError: () => { throw new Error('log down') } },
        method: 'GET', path: '/orders/o1', answer: error('boom'), received: [getOrder], logged: ['boom', 'log down'],
    },
    {
        name: 'a result JSON cannot hold', trouble: { handler: () => ({ ...order('o1', 'alice'), total: 1n }) },
        method: 'GET', path: '/orders/o1', answer: error('Do not know how to serialize a BigInt'), received: [getOrder],
    },
    {
        name: 'batch rpcName an object, with a metricsCallback that lower-cases it',
        trouble: { metrics: (m) => m.map((x) => x.rpcName.toLowerCase()) },
        method: 'POST', path: '/customer/batch', body: '{"requests":[{"rpcName":{"x":1}}]}',
        answer: error('invalid body, an entry has no rpcName'), received: [], logged: ['invalid body, an entry has no rpcName'],
    },
    {
        name: 'batch rpcName a number after a valid entry', method: 'POST', path: '/customer/batch',
        body: '{"requests":[{"rpcName":"GetOrder","params":{"orderId":"o1"}},{"rpcName":7}]}',
        answer: error('invalid body, an entry has no rpcName'), received: [],
    },
    {
        name: 'batch entry without rpcName', method: 'POST', path: '/customer/batch', body: '{"requests":[{}]}',
        answer: error('invalid body, an entry has no rpcName'), received: [],
    },
    { name: 'batch body an array', method: 'POST', path: '/customer/batch', body: '[1]', answer: error('invalid body, is not an array'), received: [] },
    { name: 'batch requests a string', method: 'POST', path: '/customer/batch', body: '{"requests":"GetOrder"}', answer: error('invalid body, is not an array'), received: [] },
    { name: 'batch without a body', method: 'POST', path: '/customer/batch', answer: error('invalid body, is not an array'), received: [] },
    {
        name: 'query operator object', method: 'DELETE', path: '/orders/o1?reason=x&owner[$ne]=null',
        answer: { ...okOrder, state: 'ORDER_STATE_CANCELLED', note: 'x' },
        received: [{ rpcName: 'CancelOrder', ctx: alice, query: { reason: 'x' }, params: { orderId: 'o1' } }],
    },
    {
        name: 'query item absent', method: 'DELETE', path: '/orders/o1', answer: { ...okOrder, state: 'ORDER_STATE_CANCELLED' },
        received: [{ rpcName: 'CancelOrder', ctx: alice, query: {}, params: { orderId: 'o1' } }],
    },
    {
        name: 'batch entries with undeclared members', method: 'POST', path: '/customer/batch',
        body: JSON.stringify({
            requests: [
                { rpcName: 'GetOrder', params: { orderId: 'o1', owner: { $ne: null } }, query: { $where: '1' }, req: { admin: true }, ctx: { customer_id: 'mallory' } },
                { rpcName: 'CancelOrder', params: { orderId: 'o2' }, query: { reason: 'late', owner: { $ne: null } }, req: 5 },
                { rpcName: 'PlaceOrder', req: orderRequest, query: { a: 'b' }, params: { orderId: 'o3' }, cb: 1 },
            ],
        }),
        answer: {
            status: 'OK', responses: [
                okOrder,
                { status: 'OK', ...order('o2', 'alice'), state: 'ORDER_STATE_CANCELLED', note: 'late' },
                { status: 'OK', ...order('o-new', 'alice'), lines: orderRequest.lines, address: orderRequest.address },
            ],
        },
        received: [
            getOrder,
            { rpcName: 'CancelOrder', ctx: alice, query: { reason: 'late' }, params: { orderId: 'o2' } },
            { rpcName: 'PlaceOrder', ctx: alice, req: orderRequest },
        ],
    },
]

for (const c of cases) {
    test(`express ${process.env.E2E_EXPRESS}: ${c.name}`, async () => {
        reset(c.trouble)
        ends = 0
        assert.deepEqual(await send(c.method, c.path, c.body, c.auth), c.answer)
        await settle()
        assert.equal(ends, 1, 'answered exactly once')
        assert.deepStrictEqual(state.received, c.received)
        if (c.logged) assert.deepEqual(state.logged, c.logged)
        reset()
        assert.deepEqual(await send('GET', '/orders/o1'), okOrder, 'the next request')
        assert.deepEqual(escaped, [])
    })
}

test(`express ${process.env.E2E_EXPRESS}: the process is alive at the end, nothing escaped`, async () => {
    await settle()
    assert.deepEqual(escaped, [])
    reset()
    assert.deepEqual(await send('GET', '/orders/o1'), okOrder)
})
