// What the clients make of error replies: the TypeScript HTTP client and the
// Go client (E2E_GO_CLIENT, clients/main.go), each generated without and with
// http_status (status/), and the Nostr client, against servers that send
// crafted replies.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import http from 'node:http'
import { AddressInfo } from 'node:net'
import { execFile } from 'node:child_process'
import createClient from './http_client.js'
import createStatusClient from './status/http_client.js'
import createNostrClient from './nostr_client.js'

const goClient = process.env.E2E_GO_CLIENT ?? ''

type Reply = { status: number, body: string, type?: string }

// A server that answers every request with reply.
const serve = async (reply: (res: http.ServerResponse) => void) => {
    const server = http.createServer((req, res) => { req.resume(); req.on('end', () => reply(res)) })
    await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve))
    const { port } = server.address() as AddressInfo
    return { baseUrl: `http://127.0.0.1:${port}`, close: () => { server.closeAllConnections(); server.close() } }
}
const crafted = ({ status, body, type }: Reply) => (res: http.ServerResponse) => {
    res.writeHead(status, type === undefined ? {} : { 'content-type': type }).end(body)
}

const params = { retrieveGuestAuth: async () => 'guest', encryptCallback: async (v: any) => v, decryptCallback: async (v: any) => v, deviceId: 'e2e' }
const plainClient = (baseUrl: string, maxReplyBytes?: number) => createClient({ baseUrl, ...params, ...(maxReplyBytes ? { maxReplyBytes } : {}) })
const statusClient = (baseUrl: string, maxReplyBytes?: number) => createStatusClient({ baseUrl, ...params, ...(maxReplyBytes ? { maxReplyBytes } : {}) })

type GoError = { code: string, reason: string, field: string, detail: string, httpStatus: number }
type GoResult = { err?: string, apiError?: GoError, out?: unknown }
const runGo = (mode: string, baseUrl: string): Promise<GoResult> => new Promise((resolve, reject) => {
    execFile(goClient, [mode, baseUrl], (err, stdout, stderr) => {
        if (err) return reject(new Error(`${err.message}\n${stderr}`))
        const { ms: _ms, growthMB: _growth, ...result } = JSON.parse(stdout)
        resolve(result)
    })
})

// What the Go client gives for the result a TypeScript client gives.
const goOf = (result: { reason: string, code: string, field?: string, detail?: string }, httpStatus: number): GoResult => ({
    err: result.reason + (result.field ? ': ' + result.field : '') + (result.detail ? ' ' + result.detail : ''),
    apiError: { code: result.code, reason: result.reason, field: result.field ?? '', detail: result.detail ?? '', httpStatus },
})

const json = 'application/json'
const refused = { status: 'ERROR', reason: 'invalid request body', code: 'invalid_argument', field: 'lines[2].qty', detail: 'is not an integer' }

// A reply and the result of a client that reads it as an answer: every client
// for a 200, the clients generated with http_status for the others.
const cases: [string, Reply, object][] = [
    ['an answer with code, field and detail', { status: 200, body: JSON.stringify(refused), type: json }, refused],
    ['an answer without code', { status: 200, body: '{"status":"ERROR","reason":"not signed in"}', type: json },
        { status: 'ERROR', reason: 'not signed in', code: 'internal' }],
    ['an unknown code, field and detail no texts', { status: 200, body: '{"status":"ERROR","reason":"r","code":"toString","field":7,"detail":null}', type: json },
        { status: 'ERROR', reason: 'r', code: 'internal' }],
    ['a 404 with its ERROR answer', { status: 404, body: '{"status":"ERROR","reason":"no such item","code":"not_found"}', type: json },
        { status: 'ERROR', reason: 'no such item', code: 'not_found' }],
    ['a 401 whose answer has no code', { status: 401, body: '{"status":"ERROR","reason":"not signed in"}', type: json },
        { status: 'ERROR', reason: 'not signed in', code: 'internal' }],
    ["a proxy's 502 page", { status: 502, body: '<html><body><h1>502 Bad Gateway</h1></body></html>', type: 'text/html' },
        { status: 'ERROR', reason: 'HTTP 502', code: 'unavailable' }],
    ['a 504 page', { status: 504, body: '<html>Gateway Timeout</html>', type: 'text/html' },
        { status: 'ERROR', reason: 'HTTP 504', code: 'unavailable' }],
    ['an empty 500', { status: 500, body: '' }, { status: 'ERROR', reason: 'HTTP 500', code: 'internal' }],
    ['a 507 in JSON that is no answer', { status: 507, body: '{"error":"full"}', type: json },
        { status: 'ERROR', reason: 'HTTP 507', code: 'internal' }],
    ['a 429 without body', { status: 429, body: '' }, { status: 'ERROR', reason: 'HTTP 429', code: 'resource_exhausted' }],
    ['a 418', { status: 418, body: "I'm a teapot", type: 'text/plain' }, { status: 'ERROR', reason: 'HTTP 418', code: 'invalid_argument' }],
    ['a 404 with an OK answer', { status: 404, body: '{"status":"OK","id":"i","name":"n"}', type: json },
        { status: 'ERROR', reason: 'HTTP 404', code: 'not_found' }],
    ['a 400 whose reason is no text', { status: 400, body: '{"status":"ERROR","reason":5,"code":"not_found"}', type: json },
        { status: 'ERROR', reason: 'HTTP 400', code: 'invalid_argument' }],
    ['a 503 with its ERROR answer', { status: 503, body: '{"status":"ERROR","reason":"down","code":"unavailable"}', type: json },
        { status: 'ERROR', reason: 'down', code: 'unavailable' }],
]

for (const [name, reply, result] of cases) {
    test(`${name}: ${reply.status}`, async () => {
        const server = await serve(crafted(reply))
        try {
            // With http_status: the result, for a plain call and a batch.
            assert.deepEqual(await statusClient(server.baseUrl).GetItem(), result, 'ts status')
            assert.deepEqual(await statusClient(server.baseUrl).Run([]), result, 'ts status batch')
            assert.deepEqual(await runGo('status-item', server.baseUrl), goOf(result as any, reply.status), 'go status')
            // Without: a 200 is read the same, anything else fails as before.
            if (reply.status === 200) {
                assert.deepEqual(await plainClient(server.baseUrl).GetItem(), result, 'ts')
                assert.deepEqual(await plainClient(server.baseUrl).Run([]), result, 'ts batch')
                assert.deepEqual(await runGo('item', server.baseUrl), goOf(result as any, 200), 'go')
                const nostr = createNostrClient({ pubDestination: 'p', retrieveNostrGuestAuth: async () => 'guest' },
                    async () => JSON.parse(reply.body), () => {})
                assert.deepEqual(await nostr.GetItem(), result, 'nostr')
                assert.deepEqual(await nostr.Run([]), result, 'nostr batch')
            } else {
                const failure = { message: `Request failed with status code ${reply.status}` }
                await assert.rejects(plainClient(server.baseUrl).GetItem(), failure, 'ts')
                await assert.rejects(plainClient(server.baseUrl).Run([]), failure, 'ts batch')
                assert.deepEqual(await runGo('item', server.baseUrl),
                    { err: `unexpected HTTP status ${reply.status} ${http.STATUS_CODES[reply.status]}` }, 'go')
            }
        } finally {
            server.close()
        }
    })
}

// A 500 whose HTML page never ends, written as fast as the client reads it.
const endless500 = (res: http.ServerResponse) => {
    res.writeHead(500, { 'content-type': 'text/html' })
    const chunk = Buffer.alloc(64 * 1024, '<p>')
    const more = () => { while (!res.destroyed && res.write(chunk)); }
    res.on('drain', more)
    more()
}

test('the reply bound holds on 5XX replies, with and without http_status', async () => {
    const server = await serve(endless500)
    try {
        const bound = { message: 'reply larger than 1000 bytes' }
        await assert.rejects(statusClient(server.baseUrl, 1000).GetItem(), bound)
        await assert.rejects(plainClient(server.baseUrl, 1000).GetItem(), bound)
        for (const mode of ['status-item', 'item']) {
            assert.deepEqual(await runGo(mode, server.baseUrl), { err: 'reply larger than 33554432 bytes' }, mode)
        }
    } finally {
        server.close()
    }
})

test('go: a timeout and a refused connection are errors, but no APIError', async () => {
    const drip = await serve((res) => {
        res.writeHead(503, { 'content-type': json })
        res.write('{"status":"ERROR","reason":"')
        const timer = setInterval(() => res.write('x'), 200)
        res.on('close', () => clearInterval(timer))
    })
    try {
        for (const mode of ['status-drip', 'drip']) {
            const go = await runGo(mode, drip.baseUrl)
            assert.match(go.err ?? '', /Client\.Timeout/, mode)
            assert.equal(go.apiError, undefined, mode)
        }
    } finally {
        drip.close()
    }
    const gone = await serve(() => {})
    gone.close()
    for (const mode of ['status-item', 'item']) {
        const go = await runGo(mode, gone.baseUrl)
        assert.match(go.err ?? '', /connection refused/, mode)
        assert.equal(go.apiError, undefined, mode)
    }
})
