// The ERROR answers of the generated Express server (on the Express major
// version of E2E_EXPRESS, generated with http_status when E2E_HTTP_STATUS is
// 1), sent raw requests, and of the Nostr transport: a request for each code
// with its reason and HTTP status (200 without http_status), the refused
// place and detail of every refused input, batches of mixed codes, and the
// answers' members in their order.
import { test, before, after } from 'node:test'
import assert from 'node:assert/strict'
import createServer, { type ErrorCode } from './express_server.js'
import createTransport, { type NostrRequest } from './nostr_transport.js'
import { serveOnLoopback } from './loopback.js'
import * as Types from './types.js'
import { statuses, codes, act, guard, order, withMember, notObject, refusedBodies, message } from './cases.js'

const httpStatus = process.env.E2E_HTTP_STATUS === '1'
const express = `express ${process.env.E2E_EXPRESS}${httpStatus ? ', http_status' : ''}`

const placed: Types.Order[] = []
const methods = { Act: act, Place: async ({ req }: { req: Types.Order }) => { placed.push(req) } }

const logged: unknown[] = []
const quiet = { metricsCallback: () => {}, logger: { log: () => {}, error: (e: unknown) => { logged.push(e) } } }
const options = { ...quiet, UserAuthGuard: guard, allowNotImplementedMethods: true as const }
const nostr = createTransport(methods, { ...quiet, NostrUserAuthGuard: (_, identifier) => guard(identifier) })
const nostrWithoutGuard = createTransport(methods, quiet as unknown as Parameters<typeof createTransport>[1])

let server: Awaited<ReturnType<typeof serveOnLoopback>>
let withoutGuard: Awaited<ReturnType<typeof serveOnLoopback>>
before(async () => {
    server = await serveOnLoopback(createServer(methods, options))
    withoutGuard = await serveOnLoopback(createServer(methods, { ...quiet, allowNotImplementedMethods: true } as unknown as Parameters<typeof createServer>[1]))
})
after(() => { server.close(); withoutGuard.close() })

type Reply = { status: number, text: string }
// A raw request: the body as text, sent as JSON unless contentType says
// otherwise.
const send = async (path: string, body: string, authorization = 'user', contentType = 'application/json', to = server): Promise<Reply> => {
    const reply = await fetch(to.baseUrl + path, { method: 'POST', headers: { authorization, 'content-type': contentType }, body })
    assert.match(String(reply.headers.get('content-type')), /^application\/json/)
    return { status: reply.status, text: await reply.text() }
}
const post = (path: string, body: unknown, authorization = 'user', to = server) => send(path, JSON.stringify(body), authorization, undefined, to)
const call = async (handle: typeof nostr, request: unknown) => {
    const answers: unknown[] = []
    await handle(request as NostrRequest, (a) => answers.push(a), '0', 0)
    return answers
}

// An ERROR answer with its members in their order; the HTTP status of a
// plain route's.
const error = (reason: string, code: ErrorCode, refused?: { field: string, detail: string }) =>
    refused ? { status: 'ERROR', reason, code, field: refused.field, detail: refused.detail } : { status: 'ERROR', reason, code }
const statusOf = (code: ErrorCode) => httpStatus ? statuses[code] : 200
// The reply holds exactly want, as JSON text (members in order), with the
// status of want's code (200 for an OK answer).
const codeStatus = (want: object) => 'code' in want ? statusOf(want.code as ErrorCode) : 200
const answered = (reply: Reply, want: object, status = codeStatus(want), what = '') => {
    assert.equal(reply.text, JSON.stringify(want), what)
    assert.equal(reply.status, status, what)
}

test(`${express}: a handler's ApiError answers its code and reason, with the code's status`, async () => {
    for (const code of codes) {
        answered(await post('/act', { code, reason: `because ${code}` }), error(`because ${code}`, code))
        assert.deepEqual(await call(nostr, { rpcName: 'Act', authIdentifier: 'user', body: { code, reason: `because ${code}` } }), [error(`because ${code}`, code)])
    }
})

// The requests that give each code without a handler choosing it, and
// those a handler throws that are no ApiError of the set.
const cases: { what: string, path: string, body: string, auth?: string, contentType?: string, to?: () => typeof server, want: ReturnType<typeof error> }[] = [
    { what: 'a plain Error from the handler', path: '/act', body: '{"code":"error","reason":"disk full"}', want: error('disk full', 'internal') },
    { what: 'a subclass of ApiError', path: '/act', body: '{"code":"subclass","reason":""}', want: error('gone for good', 'not_found') },
    { what: 'an ApiError of a code outside the set', path: '/act', body: '{"code":"teapot","reason":"short and stout"}', want: error('short and stout', 'internal') },
    { what: 'a value whose prototype cannot be read', path: '/act', body: '{"code":"hostile","reason":"odd"}', want: error('odd', 'internal') },
    { what: 'a guard throwing a plain Error', path: '/act', body: '{"code":"ok","reason":""}', auth: 'nobody', want: error('not signed in', 'unauthenticated') },
    { what: 'a guard throwing an ApiError', path: '/act', body: '{"code":"ok","reason":""}', auth: 'denied', want: error('not yours', 'permission_denied') },
    { what: 'a guard that is not given', path: '/act', body: '{"code":"ok","reason":""}', to: () => withoutGuard, want: error('auth guard: UserAuthGuard is not given', 'internal') },
    { what: 'a method without handler', path: '/missing', body: '{}', want: error('method: Missing is not implemented', 'unimplemented') },
    { what: 'a body that is not JSON', path: '/act', body: '{"code":', want: error('invalid body, not JSON', 'invalid_argument') },
    { what: 'a body of another content type', path: '/act', body: 'code=ok', contentType: 'text/plain', want: error('invalid body, not JSON', 'invalid_argument') },
    { what: 'a body over the limit', path: '/act', body: JSON.stringify({ code: 'ok', reason: 'x'.repeat(200_000) }), want: error('invalid body, too large', 'invalid_argument') },
    { what: 'a malformed percent-escape', path: '/shops/%E0%A4%A/orders', body: '{}', want: error('invalid params or query', 'invalid_argument') },
    { what: 'a batch of 11', path: '/batch', body: JSON.stringify({ requests: Array(11).fill({ rpcName: 'Act', req: { code: 'ok', reason: '' } }) }), want: error('too many requests in the batch', 'invalid_argument') },
    { what: 'a batch without a list', path: '/batch', body: '{"requests":{}}', want: error('invalid body, is not an array', 'invalid_argument') },
    { what: 'a batch entry that is not an object', path: '/batch', body: '{"requests":[3]}', want: error('invalid body, an entry is not an object', 'invalid_argument') },
    { what: 'a batch entry without rpcName', path: '/batch', body: '{"requests":[{}]}', want: error('invalid body, an entry has no rpcName', 'invalid_argument') },
    { what: 'a batch whose guard refuses', path: '/batch', body: '{"requests":[]}', auth: 'nobody', want: error('not signed in', 'unauthenticated') },
    { what: 'a batch whose guard throws an ApiError', path: '/batch', body: '{"requests":[]}', auth: 'denied', want: error('not yours', 'permission_denied') },
]
for (const c of cases) {
    test(`${express}: ${c.what}`, async () => {
        logged.length = 0
        answered(await send(c.path, c.body, c.auth, c.contentType, c.to?.()), c.want)
        assert.equal(logged.length, 1)
    })
}

// The same over Nostr, where the application has parsed the request.
const nostrCases: { what: string, request: unknown, handle?: typeof nostr, want: ReturnType<typeof error> }[] = [
    { what: 'a plain Error from the handler', request: { rpcName: 'Act', authIdentifier: 'user', body: { code: 'error', reason: 'disk full' } }, want: error('disk full', 'internal') },
    { what: 'a subclass of ApiError', request: { rpcName: 'Act', authIdentifier: 'user', body: { code: 'subclass', reason: '' } }, want: error('gone for good', 'not_found') },
    { what: 'an ApiError of a code outside the set', request: { rpcName: 'Act', authIdentifier: 'user', body: { code: 'teapot', reason: 'short' } }, want: error('short', 'internal') },
    { what: 'a value whose prototype cannot be read', request: { rpcName: 'Act', authIdentifier: 'user', body: { code: 'hostile', reason: 'odd' } }, want: error('odd', 'internal') },
    { what: 'a guard throwing a plain Error', request: { rpcName: 'Act', body: { code: 'ok', reason: '' } }, want: error('not signed in', 'unauthenticated') },
    { what: 'a guard throwing an ApiError', request: { rpcName: 'Act', authIdentifier: 'denied', body: { code: 'ok', reason: '' } }, want: error('not yours', 'permission_denied') },
    { what: 'a guard that is not given', request: { rpcName: 'Act', body: { code: 'ok', reason: '' } }, handle: nostrWithoutGuard, want: error('auth guard: NostrUserAuthGuard is not given', 'internal') },
    { what: 'a method without handler', request: { rpcName: 'Missing', authIdentifier: 'user' }, want: error('method: Missing is not implemented', 'unimplemented') },
    { what: 'an unknown rpcName', request: { rpcName: 'Nope', authIdentifier: 'user' }, want: error('unkown rpcName', 'invalid_argument') },
    { what: 'a request that is not an object', request: 'Act', want: error('invalid request, is not an object', 'invalid_argument') },
    { what: 'a batch of 11', request: { rpcName: 'UserBatch', authIdentifier: 'user', body: { requests: Array(11).fill({ rpcName: 'Act' }) } }, want: error('too many requests in the batch', 'invalid_argument') },
    { what: 'a batch whose guard refuses', request: { rpcName: 'UserBatch', body: { requests: [] } }, want: error('not signed in', 'unauthenticated') },
]
for (const c of nostrCases) {
    test(`nostr: ${c.what}`, async () => {
        assert.deepEqual(await call(c.handle ?? nostr, c.request), [c.want])
    })
}

test(`${express} and nostr: every refused body names its place and detail`, async () => {
    for (const [body, field, detail] of refusedBodies) {
        const refused = { field, detail }
        answered(await send('/shops/s1/orders', body), error('invalid request body', 'invalid_argument', refused), undefined, body)
        const entry = error(message(field, detail), 'invalid_argument', refused)
        answered(await send('/batch', `{"requests":[{"rpcName":"Place","params":{"shop":"s1"},"req":${body}}]}`), { status: 'OK', responses: [entry] }, 200, body)
        const parsed: unknown = JSON.parse(body)
        assert.deepEqual(await call(nostr, { rpcName: 'Place', authIdentifier: 'user', params: { shop: 's1' }, body: parsed }),
            [error('invalid request body', 'invalid_argument', refused)], body)
        assert.deepEqual(await call(nostr, { rpcName: 'UserBatch', authIdentifier: 'user', body: { requests: [{ rpcName: 'Place', params: { shop: 's1' }, req: parsed }] } }),
            [{ status: 'OK', responses: [entry] }], body)
    }
    assert.deepEqual(placed, [])
    answered(await send('/shops/s1/orders?mode=m', JSON.stringify(order())), { status: 'OK' })
    assert.deepEqual(placed, [order()])
    placed.length = 0
})

// Route parameters and query items are named by their refusal; over HTTP
// a route parameter is always a text, a query item may be a list.
const itemRefusal = (field: string, detail: string) => error('invalid params or query', 'invalid_argument', { field, detail })
test(`${express}: a query item that is not a text is refused by its name`, async () => {
    const body = JSON.stringify(order())
    answered(await send('/shops/s1/orders?mode=a&mode=b', body), itemRefusal('mode', 'is not a string'))
    if (process.env.E2E_EXPRESS === '4') answered(await send('/shops/s1/orders?mode[x]=1', body), itemRefusal('mode', 'is not a string'))
    assert.deepEqual(placed, [])
})

const itemCases: [string, Record<string, unknown>, ReturnType<typeof error>][] = [
    ['no params', {}, itemRefusal('shop', 'is missing')],
    ['a route parameter missing', { params: {} }, itemRefusal('shop', 'is missing')],
    ['a route parameter not a text', { params: { shop: 5 } }, itemRefusal('shop', 'is not a string')],
    ['params not an object', { params: 'shop=s1' }, itemRefusal('params', 'is not an object')],
    ['a query item not a text', { params: { shop: 's1' }, query: { mode: ['a'] } }, itemRefusal('mode', 'is not a string')],
    ['query not an object', { params: { shop: 's1' }, query: 7 }, itemRefusal('query', 'is not an object')],
]
test(`${express} and nostr: a route parameter or query item refused in a batch entry or a Nostr request is named`, async () => {
    for (const [what, members, want] of itemCases) {
        const entry = { rpcName: 'Place', req: order(), ...members }
        answered(await post('/batch', { requests: [entry] }), { status: 'OK', responses: [want] }, 200, what)
        assert.deepEqual(await call(nostr, { rpcName: 'UserBatch', authIdentifier: 'user', body: { requests: [entry] } }), [{ status: 'OK', responses: [want] }], what)
        const { req, ...rest } = entry
        assert.deepEqual(await call(nostr, { ...rest, authIdentifier: 'user', body: req }), [want], what)
    }
    assert.deepEqual(placed, [])
})

// One batch, each entry with its own code; the batch that ran is OK.
const mixed = [
    { rpcName: 'Act', req: { code: 'not_found', reason: 'no such item' } },
    { rpcName: 'Act', req: { code: 'error', reason: 'disk full' } },
    { rpcName: 'Act', req: { code: 'already_exists', reason: 'taken' } },
    { rpcName: 'Place', params: { shop: 's1' }, req: order() },
    { rpcName: 'Place', params: { shop: 's1' }, req: { ...order(), tags: [1] } },
    { rpcName: 'Place', req: order() },
    { rpcName: 'Missing' },
    { rpcName: 'Nope' },
    { rpcName: 'Act', req: { code: 'ok', reason: '' } },
    { rpcName: 'Act', req: 'act' },
]
const mixedAnswers = [
    error('no such item', 'not_found'),
    error('disk full', 'internal'),
    error('taken', 'already_exists'),
    { status: 'OK' },
    error('Order::root..tags[0]: is not a string', 'invalid_argument', { field: 'tags[0]', detail: 'is not a string' }),
    itemRefusal('shop', 'is missing'),
    error('method Missing not found', 'unimplemented'),
    error('unkown rpcName', 'invalid_argument'),
    { status: 'OK' },
    error('Action::root.: object is not an instance of an object or is null', 'invalid_argument', { field: '(root)', detail: notObject }),
]
test(`${express}: a batch of mixed codes answers each entry, with the status 200`, async () => {
    answered(await post('/batch', { requests: mixed }), { status: 'OK', responses: mixedAnswers }, 200)
    placed.length = 0
})
test('nostr: a batch of mixed codes answers each entry, a missing handler in the transport\'s words', async () => {
    const answers = mixedAnswers.map((a, i) => i === 6 ? error('method not defined: Missing', 'unimplemented') : a)
    assert.deepEqual(await call(nostr, { rpcName: 'UserBatch', authIdentifier: 'user', body: { requests: mixed } }), [{ status: 'OK', responses: answers }])
    placed.length = 0
})

// Without http_status an answer is what it was before the codes, with the
// new members after status and reason: its members in this order, status 200.
test(`${express}: the members of an ERROR answer, in their order`, async () => {
    const plain = JSON.parse((await post('/act', {}, 'nobody')).text)
    assert.deepEqual(Object.keys(plain), ['status', 'reason', 'code'])
    const refused = JSON.parse((await send('/shops/s1/orders', withMember('id', 5))).text)
    assert.deepEqual(Object.keys(refused), ['status', 'reason', 'code', 'field', 'detail'])
    const batch = JSON.parse((await post('/batch', { requests: [mixed[4], mixed[7]] })).text)
    assert.deepEqual(Object.keys(batch), ['status', 'responses'])
    assert.deepEqual(batch.responses.map(Object.keys), [['status', 'reason', 'code', 'field', 'detail'], ['status', 'reason', 'code']])
    if (!httpStatus) {
        for (const reply of [await post('/act', {}, 'nobody'), await post('/missing', {}), await send('/act', '{')]) assert.equal(reply.status, 200)
    }
    const [nostrAnswer] = await call(nostr, { rpcName: 'Act' })
    assert.deepEqual(Object.keys(nostrAnswer as object), ['status', 'reason', 'code'])
})
