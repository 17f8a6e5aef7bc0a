// The generated clients, TypeScript and Go (E2E_GO_CLIENT, clients/main.go),
// against hostile servers on loopback (endless and dripping replies, replies
// that are no answer) and against the generated Express server (values sent
// exactly as given).
import { test } from 'node:test'
import assert from 'node:assert/strict'
import http from 'node:http'
import { AddressInfo } from 'node:net'
import { execFile } from 'node:child_process'
import createServer from './express_server.js'
import createClient from './http_client.js'
import createNostrClient from './nostr_client.js'
import type { NostrRequest } from './nostr_transport.js'
import { serveOnLoopback } from './loopback.js'

const goClient = process.env.E2E_GO_CLIENT ?? ''
const MB = 1024 * 1024
const deadlineMs = 1000

type Reply = (req: http.IncomingMessage, res: http.ServerResponse) => void

// A raw server that answers every request with reply.
const hostile = async (reply: Reply) => {
    const server = http.createServer(reply)
    await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve))
    const { port } = server.address() as AddressInfo
    return { baseUrl: `http://127.0.0.1:${port}`, close: () => { server.closeAllConnections(); server.close() } }
}

const json = (body: string): Reply => (_, res) => {
    res.writeHead(200, { 'content-type': 'application/json' })
    res.end(body)
}

// A JSON array that never ends, written as fast as the client reads it.
const endless: Reply = (_, res) => {
    res.writeHead(200, { 'content-type': 'application/json' })
    res.write('[')
    const chunk = Buffer.alloc(64 * 1024, '1,')
    const more = () => { while (!res.destroyed && res.write(chunk)); }
    res.on('drain', more)
    more()
}

// The start of an answer, then one byte every 200 ms.
const drip: Reply = (_, res) => {
    res.writeHead(200, { 'content-type': 'application/json' })
    res.write('{"status":"OK","id":"')
    const timer = setInterval(() => res.write('x'), 200)
    res.on('close', () => clearInterval(timer))
}

const httpClient = (baseUrl: string, extra: { maxReplyBytes?: number, timeoutMs?: number, checkResult?: true } = {}) =>
    createClient({
        baseUrl, retrieveGuestAuth: async () => 'guest',
        encryptCallback: async (v) => v, decryptCallback: async (v) => v, deviceId: 'e2e', ...extra,
    })

type GoResult = { err?: string, out?: any, ms: number, growthMB: number }
const runGo = (...args: string[]): Promise<GoResult> => new Promise((resolve, reject) => {
    execFile(goClient, args, (err, stdout, stderr) => {
        if (err) return reject(new Error(`${err.message}\n${stderr}`))
        resolve(JSON.parse(stdout))
    })
})

const quiet = { log: () => {}, error: () => {} }
const invalid = { status: 'ERROR', reason: 'invalid response', code: 'internal' }

test('an endless reply ends in a bounded error, memory stays bounded', async () => {
    const server = await hostile(endless)
    try {
        const start = process.memoryUsage().rss
        let peak = start
        const sampler = setInterval(() => { peak = Math.max(peak, process.memoryUsage().rss) }, 5)
        await assert.rejects(httpClient(server.baseUrl).GetItem(), { message: 'reply larger than 33554432 bytes' })
        clearInterval(sampler)
        assert.ok(peak - start < 160 * MB, `rss grew by ${(peak - start) / MB} MB`)
        await assert.rejects(httpClient(server.baseUrl, { maxReplyBytes: 1000 }).GetItem(),
            { message: 'reply larger than 1000 bytes' })

        const go = await runGo('item', server.baseUrl)
        assert.equal(go.err, 'reply larger than 33554432 bytes')
        assert.ok(go.growthMB < 160, `go rss grew by ${go.growthMB} MB`)
    } finally {
        server.close()
    }
})

test('a dripping reply ends at the deadline', async () => {
    const server = await hostile(drip)
    try {
        const start = Date.now()
        await assert.rejects(httpClient(server.baseUrl, { timeoutMs: deadlineMs }).GetItem(),
            { message: `no reply within ${deadlineMs} ms` })
        const ms = Date.now() - start
        assert.ok(ms < 1.5 * deadlineMs, `ts call took ${ms} ms`)

        const go = await runGo('drip', server.baseUrl)
        assert.match(go.err ?? '', /Client\.Timeout/)
        assert.ok(go.ms < 1.5 * deadlineMs, `go call took ${go.ms} ms`)
    } finally {
        server.close()
    }
})

test('replies that are no answer are errors, never a throw or a success', async () => {
    for (const body of ['null', '{"status":"OK"}', '"OK"', '[]']) {
        const server = await hostile(json(body))
        try {
            if (body !== '{"status":"OK"}') {
                assert.deepEqual(await httpClient(server.baseUrl).GetItem(), invalid, body)
            }
            const go = await runGo('item', server.baseUrl)
            assert.ok(go.err !== undefined, `go accepted ${body}: ${JSON.stringify(go.out)}`)
            if (body === '{"status":"OK"}') assert.equal(go.err, 'invalid response: field id is missing')
        } finally {
            server.close()
        }
    }
})

test('go: an OK reply with null for a required member is refused as missing', async () => {
    const members: [string, string][] = [['choice', '{"type":"text","text":"x"}'], ['labels', '{"k":"v"}'],
        ['name', '"n"'], ['tag', '{"name":"t"}'], ['tags', '["a"]']]
    const reply = (replace: string, value: string, extra = '') =>
        `{"status":"OK",${members.map(([k, v]) => `"${k}":${k === replace ? value : v}`).join(',')}${extra}}`
    const cases: [string, string | undefined][] = [
        [reply('', ''), undefined],
        ...members.map(([k]): [string, string] => [reply(k, 'null'), k]),
        [reply('name', ' null '), 'name'],
        [reply('', '', ',"Tag":null'), 'tag'],
        [reply('', '', ',"TAGS":null'), 'tags'],
        [reply('tag', 'null', ',"choice":null'), 'choice'],
    ]
    for (const [body, missing] of cases) {
        const server = await hostile(json(body))
        try {
            const go = await runGo('shape', server.baseUrl)
            if (missing === undefined) {
                assert.equal(go.err, undefined, body)
                assert.deepEqual([go.out.name, go.out.tag, go.out.tags, go.out.labels, go.out.choice.text],
                    ['n', { name: 't' }, ['a'], { k: 'v' }, 'x'])
            } else {
                assert.equal(go.err, `invalid response: field ${missing} is missing`, body)
            }
        } finally {
            server.close()
        }
    }
})

test('go: an empty or dot-segment route value is refused, nothing sent', async () => {
    let requests = 0
    const server = await hostile((req, res) => { requests++; json('{"status":"OK","json":"","id":"","id2":""}')(req, res) })
    try {
        for (const [mode, first, second, err] of [
            ['values', '', 'x', 'route parameter a of method GetValues is empty'],
            ['values', 'x', '.', 'route parameter b of method GetValues is a dot segment'],
            ['values', '..', '', 'route parameter a of method GetValues is a dot segment'],
            // GetPair's route is /pairs/:id2/:id: its values are checked in that order.
            ['pair', '.', '', 'route parameter id2 of method GetPair is a dot segment'],
            ['pair', 'x', '', 'route parameter id of method GetPair is empty'],
        ]) {
            assert.equal((await runGo(mode, server.baseUrl, first, second)).err, err, `${mode} '${first}' '${second}'`)
        }
        assert.equal(requests, 0)
    } finally {
        server.close()
    }
})

test('nostr: a send resolving null and a subscribe callback given null', async () => {
    let delivered: ((res: any) => void) | undefined
    const client = createNostrClient({ pubDestination: 'p', retrieveNostrGuestAuth: async () => 'guest' },
        async () => null, (_to, _message, cb) => { delivered = cb })
    assert.deepEqual(await client.GetItem(), invalid)
    assert.deepEqual(await client.Run([]), invalid)
    const got: any[] = []
    await client.WatchItems((res) => got.push(res))
    assert.doesNotThrow(() => delivered?.(null))
    assert.doesNotThrow(() => delivered?.(undefined))
    assert.deepEqual(got, [invalid, invalid])
})

test('batch replies: responses must answer every request, with or without checkResult', async () => {
    const requests = [{ rpcName: 'GetItem' }] as any[]
    const bad = ['{"status":"OK"}', '{"status":"OK","responses":"x"}', '{"status":"OK","responses":[]}',
        '{"status":"OK","responses":[null]}', '{"status":"OK","responses":[{"status":"MAYBE"}]}',
        '{"status":"OK","responses":[{"status":"OK"},{"status":"OK"}]}']
    const good = '{"status":"OK","responses":[{"status":"ERROR","reason":"r"}]}'
    for (const checked of [{ checkResult: true as const }, {}]) {
        for (const body of [...bad, good]) {
            // An ERROR entry without a code is read with the code internal.
            const expected = body === good ? { status: 'OK', responses: [{ status: 'ERROR', reason: 'r', code: 'internal' }] } : invalid
            const label = `${body} ${JSON.stringify(checked)}`
            const server = await hostile(json(body))
            try {
                assert.deepEqual(await httpClient(server.baseUrl, checked).Run(requests), expected, label)
            } finally {
                server.close()
            }
            const nostr = createNostrClient({ pubDestination: 'p', retrieveNostrGuestAuth: async () => 'guest', ...checked },
                async () => JSON.parse(body), () => {})
            assert.deepEqual(await nostr.Run(requests), expected, `nostr ${label}`)
        }
    }
})

test('an empty or dot-segment route value is refused before anything is sent', async () => {
    let requests = 0
    const server = await hostile((req, res) => { requests++; json('{"status":"OK","json":""}')(req, res) })
    try {
        const client = httpClient(server.baseUrl)
        const cases: [string, string, string][] = [
            ['', 'b', 'route parameter a of method GetValues is empty'],
            ['a', '', 'route parameter b of method GetValues is empty'],
            ['..', 'b', 'route parameter a of method GetValues is a dot segment'],
            ['a', '..', 'route parameter b of method GetValues is a dot segment'],
            ['a', '.', 'route parameter b of method GetValues is a dot segment'],
        ]
        for (const [a, b, message] of cases) {
            await assert.rejects(client.GetValues({ a, b }), { message }, `${a} ${b}`)
        }
        await assert.rejects(client.GetPair({ id: 'x', id2: '..' }), { message: 'route parameter id2 of method GetPair is a dot segment' })
        assert.equal(requests, 0)
    } finally {
        server.close()
    }
})

// The generated server, whose handlers report what they received.
const echoServer = () => serveOnLoopback(createServer({
    Find: async ({ query }) => ({ json: JSON.stringify(query) }),
    GetValues: async ({ params }) => ({ json: JSON.stringify(params) }),
    GetPair: async ({ params }) => ({ id: params.id, id2: params.id2 }),
    Save: async ({ req }) => ({ json: JSON.stringify(req) }),
}, { GuestAuthGuard: async () => ({}), metricsCallback: () => {}, logger: quiet, allowNotImplementedMethods: true }))

test('query items left undefined are not sent', async () => {
    const server = await echoServer()
    try {
        const category = process.env.E2E_NO_SUCH_VARIABLE
        assert.deepEqual(await httpClient(server.baseUrl).Find({ category, limit: '2' }), { status: 'OK', json: '{"limit":"2"}' })
        assert.deepEqual((await runGo('find', server.baseUrl)).out, { json: '{"limit":"2"}' })
    } finally {
        server.close()
    }
    let sent: NostrRequest | undefined
    const nostr = createNostrClient({ pubDestination: 'p', retrieveNostrGuestAuth: async () => 'guest' },
        async (_to, message) => { sent = message; return { status: 'OK', json: '' } }, () => {})
    await nostr.Find({ category: undefined, limit: '2' })
    assert.deepEqual(sent?.query, { limit: '2' })
})

test('route values reach the handler exactly as sent', async () => {
    const server = await echoServer()
    try {
        const client = httpClient(server.baseUrl)
        for (const [a, b] of [['x:b', ':b'], ['c/d', 'e?f=1'], ['50%', '%2F'], [':a', 'a b#c'], ['%2e', '.%2E'], ['...', '.x']]) {
            const expected = JSON.stringify({ a, b })
            assert.deepEqual(await client.GetValues({ a, b }), { status: 'OK', json: expected }, `ts ${a} ${b}`)
            assert.deepEqual((await runGo('values', server.baseUrl, a, b)).out, { json: expected }, `go ${a} ${b}`)
        }
        for (const [id2, id] of [['B', 'A'], [':id', ':id2']]) {
            assert.deepEqual(await client.GetPair({ id, id2 }), { status: 'OK', id, id2 })
            assert.deepEqual((await runGo('pair', server.baseUrl, id2, id)).out, { id, id2 })
        }
    } finally {
        server.close()
    }
})

test('go: values that only look like dot segments are sent as they are', async () => {
    const server = await echoServer()
    try {
        for (const [a, b] of [['%2e', '.x'], ['...', '%2e%2e'], ['.%2e', 'x.']]) {
            assert.deepEqual((await runGo('values', server.baseUrl, a, b)).out, { json: JSON.stringify({ a, b }) }, `${a} ${b}`)
        }
    } finally {
        server.close()
    }
})

test('a Go value with nil lists, nil maps and a nil optional message is accepted', async () => {
    const server = await echoServer()
    try {
        const go = await runGo('save', server.baseUrl)
        assert.equal(go.err, undefined)
        assert.deepEqual(JSON.parse(go.out.json), { items: [], labels: {}, name: 'n', tags: [] })
    } finally {
        server.close()
    }
})
