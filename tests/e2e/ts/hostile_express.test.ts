// One table of requests and callbacks that must not hurt the generated
// Express server (the run's Express major version is in E2E_EXPRESS): each
// case is answered exactly once, by the generated server (JSON, with the
// ERROR reason where it has one, no stack or library text); the next request
// is answered; nothing escapes the server; and the handlers got only
// declared, well-typed members.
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
let throwing: Awaited<ReturnType<typeof serveOnLoopback>>
before(async () => {
    server = await serveOnLoopback(createServer(troubledMethods(), { ...troubledGuards(), ...troubledOptions() }))
    throwing = await serveOnLoopback(createServer(troubledMethods(), { ...troubledGuards(), ...troubledOptions(), throwErrors: true }))
})
after(() => { server.close(); throwing.close() })

const alice = { customer_id: 'alice', email: 'alice@example.com' }
const getOrder = { rpcName: 'GetOrder', ctx: alice, params: { orderId: 'o1' } }
const okOrder = { status: 'OK', ...order('o1', 'alice') }
const error = (reason: string, code = 'invalid_argument') => ({ status: 'ERROR', reason, code })

// Texts that tell of a stack, the server's files or Express's own pages.
const leaks = ['at ', 'node_modules', '<html', 'Error:']

// A request as any client may send it, on a connection of its own: body is
// the raw text (sent as JSON unless headers give a content-type), none when
// undefined; the path is sent as it is. The answer must be JSON that leaks
// nothing.
const send = (method: string, path: string, body?: string, authorization = 'customer alice',
    extra: Record<string, string> = {}, to = server) => new Promise<unknown>((resolve, reject) => {
    const headers: Record<string, string> = { authorization, connection: 'close' }
    if (body !== undefined) headers['content-type'] = 'application/json'
    // Node frames no body of a GET or DELETE by itself.
    if (body !== undefined && extra['transfer-encoding'] === undefined) headers['content-length'] = String(Buffer.byteLength(body))
    Object.assign(headers, extra)
    const req = http.request(`${to.baseUrl}${path}`, { method, headers }, (reply) => {
        let text = ''
        reply.setEncoding('utf8').on('data', (d: string) => { text += d }).on('end', () => {
            try {
                for (const leak of leaks) assert.ok(!text.includes(leak), `the answer holds ${leak}: ${text}`)
                assert.match(String(reply.headers['content-type']), /^application\/json/)
                resolve(JSON.parse(text))
            } catch (e) { reject(e) }
        })
    })
    req.on('error', reject)
    req.end(body)
})

type Case = {
    name: string, trouble?: Trouble, method: string, path: string, body?: string, auth?: string,
    headers?: Record<string, string>, answer: unknown, received: unknown[], logged?: unknown[]
}

// A guard or handler that runs in these cases shows in the answer.
const nothingRuns: Trouble = { guard: () => { throw 'the guard ran' }, handler: () => { throw 'a handler ran' } }
const formBatch = 'requests[0][rpcName]=CancelOrder&requests[0][params][orderId]=o1'
const notJson = error('invalid body, not JSON')
const cyclic = () => { const o: Record<string, unknown> = { ...order('o1', 'alice') }; o.self = o; return o }

const cases: Case[] = [
    ...thrown.map(([what, f, reason]): Case => ({
        name: `handler throws ${what}`, trouble: { handler: f }, method: 'GET', path: '/orders/o1',
        answer: error(reason, 'internal'), received: [getOrder], logged: [reason],
    })),
    ...thrown.map(([what, f, reason]): Case => ({
        name: `guard throws ${what}`, trouble: { guard: f }, method: 'GET', path: '/orders/o1',
        answer: error(reason, 'unauthenticated'), received: [], logged: [reason],
    })),
    ...thrown.map(([what, f, reason]): Case => ({
        name: `batch operation throws ${what}`, trouble: { handler: f }, method: 'POST', path: '/customer/batch',
        body: '{"requests":[{"rpcName":"GetOrder","params":{"orderId":"o1"}}]}',
        answer: { status: 'OK', responses: [error(reason, 'internal')] }, received: [getOrder], logged: [reason],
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
        method: 'GET', path: '/orders/o1', answer: error('no', 'unauthenticated'), received: [], logged: ['no', 'internal error'],
    },
    {
        name: 'logger.error throws while an error is answered',
        trouble: { handler: () => { throw 'boom' }, logError: () => { throw new Error('log down') } },
        method: 'GET', path: '/orders/o1', answer: error('boom', 'internal'), received: [getOrder], logged: ['boom', 'log down'],
    },
    {
        name: 'a result JSON cannot hold: a bigint', trouble: { handler: () => ({ ...order('o1', 'alice'), total: 1n }) },
        method: 'GET', path: '/orders/o1', answer: error('internal error', 'internal'), received: [getOrder],
        logged: ['Do not know how to serialize a BigInt', 'internal error'],
    },
    {
        name: 'a result JSON cannot hold: a cycle', trouble: { handler: cyclic },
        method: 'GET', path: '/orders/o1', answer: error('internal error', 'internal'), received: [getOrder],
    },
    {
        name: 'a batch operation result JSON cannot hold', trouble: { handler: () => ({ ...order('o1', 'alice'), total: 1n }) },
        method: 'POST', path: '/customer/batch', body: '{"requests":[{"rpcName":"GetOrder","params":{"orderId":"o1"}}]}',
        answer: error('internal error', 'internal'), received: [getOrder],
    },
    // Bodies that are not JSON run nothing: no guard, no handler.
    ...([
        ['a form post to the batch (no CORS preflight)', 'POST', '/customer/batch', formBatch, { 'content-type': 'application/x-www-form-urlencoded' }],
        ['a form post to a plain route', 'POST', '/orders', 'lines=1', { 'content-type': 'application/x-www-form-urlencoded' }],
        ['JSON sent as text/plain (no CORS preflight)', 'POST', '/customer/batch', '{"requests":[{"rpcName":"CancelOrder","params":{"orderId":"o1"}}]}', { 'content-type': 'text/plain' }],
        ['a multipart body', 'POST', '/customer/batch', '--x\r\ncontent-disposition: form-data; name="requests"\r\n\r\n[]\r\n--x--\r\n', { 'content-type': 'multipart/form-data; boundary=x' }],
        ['a body with an empty content-type', 'DELETE', '/orders/o1', '{}', { 'content-type': '' }],
        ['a chunked text/plain body', 'POST', '/customer/batch', 'x', { 'content-type': 'text/plain', 'transfer-encoding': 'chunked' }],
        ['a text/plain body on a GET', 'GET', '/orders/o1', 'x', { 'content-type': 'text/plain' }],
    ] as const).map(([name, method, path, body, headers]): Case => ({
        name, trouble: nothingRuns, method, path, body, headers, answer: notJson, received: [], logged: ['invalid body, not JSON'],
    })),
    {
        name: 'an empty text/plain body is no body', method: 'GET', path: '/orders/o1', body: '', headers: { 'content-type': 'text/plain' },
        answer: okOrder, received: [getOrder],
    },
    {
        name: 'JSON with a charset', method: 'DELETE', path: '/orders/o1?reason=x', body: '{}', headers: { 'content-type': 'application/json; charset=utf-8' },
        answer: { ...okOrder, state: 'ORDER_STATE_CANCELLED', note: 'x' },
        received: [{ rpcName: 'CancelOrder', ctx: alice, query: { reason: 'x' }, params: { orderId: 'o1' } }],
    },
    // What Express fails before any route: answered by the generated server.
    { name: 'malformed JSON', trouble: nothingRuns, method: 'POST', path: '/orders', body: '{"lines":', answer: notJson, received: [] },
    { name: 'malformed JSON in a batch', trouble: nothingRuns, method: 'POST', path: '/customer/batch', body: '{requests}', answer: notJson, received: [] },
    {
        name: 'a body over the limit', trouble: nothingRuns, method: 'POST', path: '/orders', body: JSON.stringify({ note: 'x'.repeat(200_000) }),
        answer: error('invalid body, too large'), received: [],
    },
    {
        name: 'an unknown content encoding', trouble: nothingRuns, method: 'POST', path: '/orders', body: '{}', headers: { 'content-encoding': 'bogus' },
        answer: error('invalid body, unsupported encoding'), received: [],
    },
    {
        name: 'an unknown charset', trouble: nothingRuns, method: 'POST', path: '/orders', body: '{}', headers: { 'content-type': 'application/json; charset=klingon' },
        answer: error('invalid body, unsupported encoding'), received: [],
    },
    {
        name: 'a malformed percent-escape in a route parameter', trouble: nothingRuns, method: 'GET', path: '/orders/%E0%A4%A',
        answer: error('invalid params or query'), received: [],
    },
    {
        name: 'a lone percent sign in a route parameter', trouble: nothingRuns, method: 'DELETE', path: '/orders/50%?reason=x',
        answer: error('invalid params or query'), received: [],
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
        assert.deepEqual(await send(c.method, c.path, c.body, c.auth, c.headers), c.answer)
        await settle()
        assert.equal(ends, 1, 'answered exactly once')
        assert.deepStrictEqual(state.received, c.received)
        if (c.logged) assert.deepEqual(state.logged, c.logged)
        reset()
        assert.deepEqual(await send('GET', '/orders/o1'), okOrder, 'the next request')
        assert.deepEqual(escaped, [])
    })
}

// With throwErrors the error goes on to Express after the ERROR answer, which
// is still the only answer; what fails before a route is answered all the same.
const throwingCases: Case[] = [
    { name: 'handler throws', trouble: { handler: () => { throw new Error('boom') } }, method: 'GET', path: '/orders/o1', answer: error('boom', 'internal'), received: [getOrder] },
    { name: 'malformed JSON', trouble: nothingRuns, method: 'POST', path: '/orders', body: '{', answer: notJson, received: [] },
    { name: 'a malformed percent-escape', trouble: nothingRuns, method: 'GET', path: '/orders/%zz', answer: error('invalid params or query'), received: [] },
    { name: 'a form post', trouble: nothingRuns, method: 'POST', path: '/customer/batch', body: formBatch, headers: { 'content-type': 'application/x-www-form-urlencoded' }, answer: notJson, received: [] },
]

for (const c of throwingCases) {
    test(`express ${process.env.E2E_EXPRESS}, throwErrors: ${c.name}`, async () => {
        reset(c.trouble)
        ends = 0
        assert.deepEqual(await send(c.method, c.path, c.body, c.auth, c.headers, throwing), c.answer)
        await settle()
        assert.equal(ends, 1, 'answered exactly once')
        assert.deepStrictEqual(state.received, c.received)
        reset()
        assert.deepEqual(await send('GET', '/orders/o1', undefined, undefined, {}, throwing), okOrder, 'the next request')
        assert.deepEqual(escaped, [])
    })
}

test(`express ${process.env.E2E_EXPRESS}: the process is alive at the end, nothing escaped`, async () => {
    await settle()
    assert.deepEqual(escaped, [])
    reset()
    assert.deepEqual(await send('GET', '/orders/o1'), okOrder)
})
