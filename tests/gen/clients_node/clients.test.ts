// Runs the generated clients: the HTTP client against a loopback server, the
// Nostr client over in-memory send and subscribe functions.
import { test, before, after } from 'node:test'
import assert from 'node:assert/strict'
import http from 'node:http'
import { AddressInfo } from 'node:net'
import httpClient, { ClientParams } from './http_client.js'
import nostrClient, { NostrClientParams } from './nostr_client.js'
import { NostrRequest } from './nostr_transport.js'

// What the server saw of the last request.
type Seen = { method: string, path: string[], search: string, auth?: string, body: string }

let server: http.Server
let baseUrl = ''
let seen: Seen[] = []
let reply: unknown = { status: 'OK' }

before(async () => {
    server = http.createServer((req, res) => {
        let body = ''
        req.on('data', (chunk) => { body += chunk })
        req.on('end', () => {
            const url = new URL(req.url || '/', 'http://localhost')
            seen.push({
                method: req.method || '',
                path: url.pathname.split('/').slice(1),
                search: url.search,
                auth: req.headers['authorization'],
                body,
            })
            res.setHeader('content-type', 'application/json')
            res.end(JSON.stringify(reply))
        })
    })
    await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', () => resolve()))
    baseUrl = `http://127.0.0.1:${(server.address() as AddressInfo).port}`
})

after(() => { server.close() })

const httpParams = (over: Partial<ClientParams> = {}): ClientParams => ({
    baseUrl,
    retrieveUserAuth: async () => 'user-token',
    retrieveAdminAuth: async () => 'admin-token',
    encryptCallback: async (v) => v,
    decryptCallback: async (v) => v,
    deviceId: 'dev',
    ...over,
})

const call = async <T>(r: unknown, f: () => Promise<T>): Promise<{ result: T, req: Seen }> => {
    seen = []
    reply = r
    const result = await f()
    assert.equal(seen.length, 1)
    return { result, req: seen[0] }
}

test('http: token, encoded route parameter and query reach the route', async () => {
    const api = httpClient(httpParams())
    const { result, req } = await call({ status: 'OK', id: 'a/b c', count: 3 },
        () => api.GetItem({ id: 'ignored', count: 0 }, { q: 'x&y', page: '2' }, { id: 'a/b c' }))
    assert.deepEqual(result, { status: 'OK', id: 'a/b c', count: 3 })
    assert.equal(req.method, 'GET')
    assert.deepEqual(req.path, ['items', 'a%2Fb%20c'])
    assert.equal(decodeURIComponent(req.path[1]), 'a/b c')
    assert.equal(req.search, '?q=x%26y&page=2')
    assert.equal(req.auth, 'user-token')
    assert.equal(req.body, '')
})

test('http: an empty query adds no query string', async () => {
    const api = httpClient(httpParams())
    const { req } = await call({ status: 'OK', id: 'i', count: 1 },
        () => api.GetItem({ id: 'i', count: 1 }, {}, { id: 'i' }))
    assert.equal(req.search, '')
})

test('http: post sends the request as JSON body', async () => {
    const api = httpClient(httpParams())
    const { result, req } = await call({ status: 'OK', id: 'n', count: 7 },
        () => api.SaveItem({ id: 'n', count: 7 }))
    assert.deepEqual(result, { status: 'OK', id: 'n', count: 7 })
    assert.equal(req.method, 'POST')
    assert.deepEqual(req.path, ['items'])
    assert.equal(req.auth, 'admin-token')
    assert.deepEqual(JSON.parse(req.body), { id: 'n', count: 7 })
})

test('http: delete keeps the token and sends the body', async () => {
    const api = httpClient(httpParams())
    const { result, req } = await call({ status: 'OK' },
        () => api.RemoveItem({ id: 'x/y', count: 2 }, { id: 'x/y' }))
    assert.deepEqual(result, { status: 'OK' })
    assert.equal(req.method, 'DELETE')
    assert.deepEqual(req.path, ['items', 'x%2Fy'])
    assert.equal(req.auth, 'user-token')
    assert.deepEqual(JSON.parse(req.body), { id: 'x/y', count: 2 })
})

test('http: a method without input sends an empty object', async () => {
    const api = httpClient(httpParams())
    const { req } = await call({ status: 'OK' }, () => api.Ping())
    assert.equal(req.method, 'PATCH')
    assert.deepEqual(JSON.parse(req.body), {})
})

test('http: checkResult turns a reply that fails validation into an ERROR', async () => {
    const bad = { status: 'OK', id: 'n', count: 'many' }
    const unchecked = await call(bad, () => httpClient(httpParams()).SaveItem({ id: 'n', count: 1 }))
    assert.deepEqual(unchecked.result, bad)
    const checked = httpClient(httpParams({ checkResult: true }))
    const { result } = await call(bad, () => checked.SaveItem({ id: 'n', count: 1 }))
    assert.equal(result.status, 'ERROR')
    assert.match((result as { reason: string }).reason, /count: is not an integer$/)
    assert.equal((result as { code: string }).code, 'internal')
    const good = await call({ status: 'OK', id: 'n', count: 1 }, () => checked.SaveItem({ id: 'n', count: 1 }))
    assert.deepEqual(good.result, { status: 'OK', id: 'n', count: 1 })
})

const invalid = { status: 'ERROR', reason: 'invalid response', code: 'internal' }

// ERROR replies and what both clients make of them: the code when it is one
// of the set (else internal), field and detail only as texts, nothing else.
const errorReplies: [unknown, unknown][] = [
    [{ status: 'ERROR', reason: 'nope' }, { status: 'ERROR', reason: 'nope', code: 'internal' }],
    [{ status: 'ERROR', reason: 'no such item', code: 'not_found' }, { status: 'ERROR', reason: 'no such item', code: 'not_found' }],
    [{ status: 'ERROR', reason: 'invalid request body', code: 'invalid_argument', field: "labels['x']", detail: 'is not a string' },
        { status: 'ERROR', reason: 'invalid request body', code: 'invalid_argument', field: "labels['x']", detail: 'is not a string' }],
    [{ status: 'ERROR', reason: 'r', code: 'toString', field: 7, detail: null, extra: true }, { status: 'ERROR', reason: 'r', code: 'internal' }],
    [{ status: 'ERROR', reason: 'r', code: 'NOT_FOUND', field: '', detail: '' }, { status: 'ERROR', reason: 'r', code: 'internal', field: '', detail: '' }],
    [{ status: 'ERROR', reason: 5, code: 'not_found' }, invalid],
    [{ hello: 1 }, invalid],
    ['text', invalid],
]

test('http: ERROR replies pass with their code, anything else is an invalid response', async () => {
    const api = httpClient(httpParams({ checkResult: true }))
    for (const [r, want] of errorReplies) {
        const { result } = await call(r, () => api.SaveItem({ id: 'n', count: 1 }))
        assert.deepEqual(result, want, JSON.stringify(r))
        const batch = await call(r, () => api.Bulk([{ rpcName: 'Ping' }]))
        assert.deepEqual(batch.result, want, `batch ${JSON.stringify(r)}`)
        // The same answer as a batch entry.
        if (want === invalid) continue
        const entry = await call({ status: 'OK', responses: [r] }, () => api.Bulk([{ rpcName: 'Ping' }]))
        assert.deepEqual(entry.result, { status: 'OK', responses: [want] }, `entry ${JSON.stringify(r)}`)
    }
})

test('http: batch posts the requests and spreads an OK reply', async () => {
    const api = httpClient(httpParams())
    const requests = [{ rpcName: 'Ping' as const }, { rpcName: 'GetItem' as const, query: {}, params: { id: '1' }, req: { id: '1', count: 1 } }]
    const responses = [{ status: 'OK' }, { status: 'ERROR', reason: 'r' }]
    const { result, req } = await call({ status: 'OK', responses }, () => api.Bulk(requests))
    assert.deepEqual(result, { status: 'OK', responses: [{ status: 'OK' }, { status: 'ERROR', reason: 'r', code: 'internal' }] })
    assert.equal(req.method, 'POST')
    assert.deepEqual(req.path, ['bulk'])
    assert.equal(req.auth, 'user-token')
    assert.deepEqual(JSON.parse(req.body), { requests })
})

test('http: a null token and a stream method throw before any request', async () => {
    seen = []
    const api = httpClient(httpParams({ retrieveUserAuth: async () => null }))
    await assert.rejects(api.Ping(), { message: 'retrieveUserAuth() returned null' })
    await assert.rejects(httpClient(httpParams()).Watch({ id: 'i', count: 1 }, { id: 'i' }, () => {}),
        { message: 'http streams are not supported' })
    assert.equal(seen.length, 0)
})

// The Nostr client with recording transport functions.
type Sent = { to: string, message: NostrRequest }

const nostrParams = (over: Partial<NostrClientParams> = {}): NostrClientParams => ({
    pubDestination: 'npub-dest',
    retrieveNostrUserAuth: async () => 'user-id',
    retrieveNostrAdminAuth: async () => 'admin-id',
    ...over,
})

const nostrWith = (replies: unknown[], over: Partial<NostrClientParams> = {}) => {
    const sent: Sent[] = []
    const api = nostrClient(nostrParams(over),
        async (to, message) => { sent.push({ to, message }); return replies[0] },
        (to, message, cb) => { sent.push({ to, message }); for (const r of replies) cb(r) })
    return { api, sent }
}

test('nostr: requests carry rpcName, authIdentifier, params, query and body', async () => {
    const item = { id: 'a/b', count: 1 }
    const cases: [string, (api: ReturnType<typeof nostrClient>) => Promise<unknown>, NostrRequest][] = [
        ['GetItem', (api) => api.GetItem(item, { q: 'x' }, { id: 'a/b' }),
            { rpcName: 'GetItem', authIdentifier: 'user-id', params: { id: 'a/b' }, query: { q: 'x' } }],
        ['SaveItem', (api) => api.SaveItem(item),
            { rpcName: 'SaveItem', authIdentifier: 'admin-id', body: item }],
        ['RemoveItem', (api) => api.RemoveItem(item, { id: 'a/b' }),
            { rpcName: 'RemoveItem', authIdentifier: 'user-id', params: { id: 'a/b' }, body: item }],
        ['Bulk', (api) => api.Bulk([{ rpcName: 'Ping' }]),
            { rpcName: 'Bulk', authIdentifier: 'user-id', body: { requests: [{ rpcName: 'Ping' }] } }],
    ]
    for (const [name, f, want] of cases) {
        const { api, sent } = nostrWith([{ status: 'OK', id: 'a/b', count: 1 }])
        await f(api)
        assert.equal(sent.length, 1, name)
        assert.equal(sent[0].to, 'npub-dest', name)
        assert.deepEqual(sent[0].message, want, name)
    }
})

test('nostr: replies are interpreted like the HTTP client', async () => {
    const bad = { status: 'OK', id: 'n', count: 'many' }
    const cases: [unknown, boolean, unknown][] = [
        [{ status: 'OK', id: 'n', count: 1 }, true, { status: 'OK', id: 'n', count: 1 }],
        [bad, false, bad],
    ]
    for (const [r, checkResult, want] of cases) {
        const { api } = nostrWith([r], checkResult ? { checkResult: true } : {})
        assert.deepEqual(await api.SaveItem({ id: 'n', count: 1 }), want)
    }
    for (const [r, want] of errorReplies) {
        const { api } = nostrWith([r], { checkResult: true })
        assert.deepEqual(await api.SaveItem({ id: 'n', count: 1 }), want, JSON.stringify(r))
        assert.deepEqual(await api.Bulk([{ rpcName: 'Ping' }]), want, `batch ${JSON.stringify(r)}`)
        if (want === invalid) continue
        const entry = nostrWith([{ status: 'OK', responses: [r] }])
        assert.deepEqual(await entry.api.Bulk([{ rpcName: 'Ping' }]), { status: 'OK', responses: [want] }, `entry ${JSON.stringify(r)}`)
    }
    const { api } = nostrWith([bad], { checkResult: true })
    const result = await api.SaveItem({ id: 'n', count: 1 })
    assert.equal(result.status, 'ERROR')
    assert.match((result as { reason: string }).reason, /count: is not an integer$/)
    assert.equal((result as { code: string }).code, 'internal')
    const batch = nostrWith([{ status: 'OK', responses: [{ status: 'OK' }] }])
    assert.deepEqual(await batch.api.Bulk([{ rpcName: 'Ping' }]), { status: 'OK', responses: [{ status: 'OK' }] })
})

test('nostr: streamed replies reach cb', async () => {
    const replies = [
        { status: 'OK', id: 'w', count: 1 },
        { status: 'OK', id: 'w', count: 'bad' },
        { status: 'ERROR', reason: 'gone', code: 'not_found', field: 'id', detail: 'is gone', extra: 1 },
        { other: true },
    ]
    const { api, sent } = nostrWith(replies, { checkResult: true })
    const got: unknown[] = []
    await api.Watch({ id: 'w', count: 1 }, { id: 'w' }, (res) => { got.push(res) })
    assert.deepEqual(sent, [{ to: 'npub-dest', message: { rpcName: 'Watch', authIdentifier: 'user-id', params: { id: 'w' }, body: { id: 'w', count: 1 } } }])
    assert.equal(got.length, 4)
    assert.deepEqual(got[0], { status: 'OK', id: 'w', count: 1 })
    assert.equal((got[1] as { status: string }).status, 'ERROR')
    assert.match((got[1] as { reason: string }).reason, /count: is not an integer$/)
    assert.deepEqual(got[2], { status: 'ERROR', reason: 'gone', code: 'not_found', field: 'id', detail: 'is gone' })
    assert.deepEqual(got[3], invalid)
})

test('nostr: a null auth identifier throws before sending', async () => {
    const { api, sent } = nostrWith([{ status: 'OK' }], { retrieveNostrUserAuth: async () => null })
    await assert.rejects(api.RemoveItem({ id: 'i', count: 1 }, { id: 'i' }),
        { message: 'retrieveNostrUserAuth() returned null' })
    assert.equal(sent.length, 0)
})
