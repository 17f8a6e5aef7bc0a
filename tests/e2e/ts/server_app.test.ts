// The generated server as a program builds on it: its Express app taking the
// program's middleware and routes, mounted in a parent app, Listen and Close
// reporting through their promises, and CORS for listed origins. The run's
// Express major version is in E2E_EXPRESS.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import fs from 'node:fs'
import os from 'node:os'
import path from 'node:path'
import http from 'node:http'
import { AddressInfo } from 'node:net'
import { createRequire } from 'node:module'
import express from 'express'
import createServer, { ServerOptions } from './express_server.js'
import { shopMethods, shopGuards, product, order, orderRequest, address, Call } from './shop.js'

// The shop's server with its calls, logs and logged errors.
const shopServer = (over: Partial<ServerOptions> = {}) => {
    const calls: Call[] = []
    const logs: unknown[] = []
    const errors: string[] = []
    const server = createServer(shopMethods(calls), {
        ...shopGuards,
        metricsCallback: () => {},
        logger: { log: (v) => logs.push(v), error: (e) => errors.push(String(e)) },
        ...over,
    })
    return { server, calls, logs, errors }
}

const get = async (url: string, headers: Record<string, string> = {}) => {
    const r = await fetch(url, { headers })
    return { status: r.status, headers: r.headers, text: await r.text() }
}
const post = async (url: string, body: unknown, authorization: string) => {
    const r = await fetch(url, { method: 'POST', headers: { 'content-type': 'application/json', authorization }, body: JSON.stringify(body) })
    return { status: r.status, json: await r.json() }
}

// A port nothing listens on any more: its connection is refused.
const refused = async (port: number) => {
    await assert.rejects(fetch(`http://127.0.0.1:${port}/products`), (e: Error) => {
        assert.equal((e.cause as { code?: string }).code, 'ECONNREFUSED')
        return true
    })
}

test('the generated server runs on the Express version of this run', () => {
    const version: string = createRequire(import.meta.url)('express/package.json').version
    assert.equal(version.split('.')[0], process.env.E2E_EXPRESS)
})

test('middleware and routes added through app run before the generated routes; no X-Powered-By', async () => {
    const { server, calls } = shopServer()
    const seen: string[] = []
    server.app.use((req, res, next) => {
        seen.push(`${req.method} ${req.path} after ${calls.length} calls`)
        res.setHeader('x-request-id', 'r1')
        next()
    })
    // A rate limit that answers itself: the generated route never runs.
    server.app.use('/orders', (req, res, next) => { if (req.headers['x-limited']) res.status(429).json({ limited: true }); else next() })
    server.app.get('/health', (_, res) => { res.json({ healthy: true }) })
    const port = await server.Listen(0, '127.0.0.1')
    try {
        const base = `http://127.0.0.1:${port}`
        const got = await get(`${base}/products/p1`)
        assert.deepEqual(JSON.parse(got.text), { status: 'OK', ...product('p1') })
        assert.equal(got.headers.get('x-request-id'), 'r1')
        assert.equal(got.headers.get('x-powered-by'), null)
        assert.deepEqual(seen, ['GET /products/p1 after 0 calls'])
        assert.equal(calls.length, 1)

        const limited = await get(`${base}/orders/o1`, { authorization: 'customer alice', 'x-limited': '1' })
        assert.deepEqual({ status: limited.status, body: JSON.parse(limited.text) }, { status: 429, body: { limited: true } })
        assert.equal(calls.length, 1)
        const health = await get(`${base}/health`)
        assert.deepEqual(JSON.parse(health.text), { healthy: true })
        // The generated error answer has no X-Powered-By either.
        const failed = await get(`${base}/orders/missing`, { authorization: 'customer alice' })
        assert.deepEqual(JSON.parse(failed.text), { status: 'ERROR', reason: 'order missing not found', code: 'internal' })
        assert.equal(failed.headers.get('x-powered-by'), null)
    } finally {
        await server.Close()
    }
})

test('mounted under /api in a parent app, the routes answer there and not at the root', async () => {
    const staticDir = fs.mkdtempSync(path.join(os.tmpdir(), 'apikit-app-'))
    fs.writeFileSync(path.join(staticDir, 'index.html'), '<p>home</p>')
    fs.writeFileSync(path.join(staticDir, 'note.txt'), 'a note')
    const { server, calls, logs } = shopServer({ staticFiles: staticDir, logMethod: true })
    const parent = express()
    parent.get('/products/:productId', (_, res) => { res.send('the parent') })
    parent.use('/api', server.app)
    const parentServer = http.createServer(parent)
    await new Promise<void>((resolve) => parentServer.listen(0, '127.0.0.1', resolve))
    const base = `http://127.0.0.1:${(parentServer.address() as AddressInfo).port}`
    try {
        const got = await get(`${base}/api/products/a%2Fb`)
        assert.deepEqual(JSON.parse(got.text), { status: 'OK', ...product('a/b') })
        assert.deepEqual(calls.at(-1), { rpcName: 'GetProduct', ctx: {}, params: { productId: 'a/b' } })
        const placed = await post(`${base}/api/orders`, orderRequest, 'customer alice')
        assert.deepEqual(placed.json, { status: 'OK', ...order('o-new', 'alice'), lines: orderRequest.lines, address })
        const batch = await post(`${base}/api/customer/batch`, { requests: [{ rpcName: 'GetOrder', params: { orderId: 'o1' } }] }, 'customer alice')
        assert.deepEqual(batch.json, { status: 'OK', responses: [{ status: 'OK', ...order('o1', 'alice') }] })
        // The request log names the whole path.
        assert.ok(logs.includes('GET /api/products/a%2Fb'), JSON.stringify(logs))

        // Static files and the index.html of other GET paths, under /api only.
        assert.equal((await get(`${base}/api/note.txt`)).text, 'a note')
        assert.equal((await get(`${base}/api/some/page`)).text, '<p>home</p>')
        // At the root: the parent's own route, and nothing of the generated app.
        const count = calls.length
        assert.equal((await get(`${base}/products/p1`)).text, 'the parent')
        assert.equal((await get(`${base}/orders/o1`, { authorization: 'customer alice' })).status, 404)
        assert.equal((await get(`${base}/note.txt`)).status, 404)
        assert.equal(calls.length, count)
    } finally {
        parentServer.closeAllConnections()
        await new Promise((resolve) => parentServer.close(resolve))
        fs.rmSync(staticDir, { recursive: true })
    }
})

test('Listen(0) resolves with a port that answers; a second Listen there rejects, is logged, and the first serves on', async () => {
    const { server, logs, errors } = shopServer()
    const port = await server.Listen(0, '127.0.0.1')
    assert.ok(port > 0)
    assert.deepEqual(logs, [`Shop listening on port ${port}`])
    const { server: second } = shopServer()
    await assert.rejects(second.Listen(port, '127.0.0.1'), { code: 'EADDRINUSE' })
    // The same server again on the same port: refused, and it keeps its first.
    await assert.rejects(server.Listen(port, '127.0.0.1'), { code: 'EADDRINUSE' })
    assert.equal(errors.length, 1)
    assert.match(errors[0], new RegExp(`EADDRINUSE.*${port}`))
    assert.equal(JSON.parse((await get(`http://127.0.0.1:${port}/products/p1`)).text).status, 'OK')
    await second.Close()
    await server.Close()
    await refused(port)
})

test('Close resolves once the server is closed, also right after a Listen nobody awaited', async () => {
    const { server } = shopServer()
    const listening = server.Listen(0, '127.0.0.1')
    await server.Close()
    await refused(await listening)
    // Closing again: nothing is listening, nothing fails.
    await server.Close()
})

test('a failing Listen whose promise is ignored is logged and ends nothing', async () => {
    const { server: first } = shopServer()
    const port = await first.Listen(0, '127.0.0.1')
    const unhandled: unknown[] = []
    const onUnhandled = (reason: unknown) => { unhandled.push(reason) }
    process.on('unhandledRejection', onUnhandled)
    try {
        let logged: () => void = () => {}
        const failure = new Promise<void>((resolve) => { logged = resolve })
        const errors: string[] = []
        const ignoring = createServer(shopMethods([]), {
            ...shopGuards,
            metricsCallback: () => {},
            logger: { log: () => {}, error: (e) => { errors.push(String(e)); logged() } },
        })
        void ignoring.Listen(port, '127.0.0.1')
        await failure
        // Two turns of the event loop: an unhandled rejection is reported by then.
        for (let i = 0; i < 2; i++) await new Promise((resolve) => setImmediate(resolve))
        assert.deepEqual(unhandled, [])
        assert.match(errors[0], /EADDRINUSE/)
        await ignoring.Close()
    } finally {
        process.off('unhandledRejection', onUnhandled)
        await first.Close()
    }
})

// Preflight of a POST with the credential, and a plain GET, from an origin.
const preflight = (base: string, origin: string) => fetch(`${base}/orders`, {
    method: 'OPTIONS',
    headers: { origin, 'access-control-request-method': 'POST', 'access-control-request-headers': 'authorization,content-type' },
})

test('CORS with listed origins: exact origins only, the authorization header allowed', async () => {
    const listed = 'https://shop.example'
    const { server } = shopServer({ allowCors: { origins: [listed, 'http://localhost:5173'] } })
    const base = `http://127.0.0.1:${await server.Listen(0, '127.0.0.1')}`
    try {
        const allowed = await preflight(base, listed)
        await allowed.arrayBuffer()
        assert.equal(allowed.status, 204)
        assert.equal(allowed.headers.get('access-control-allow-origin'), listed)
        const headers = (allowed.headers.get('access-control-allow-headers') ?? '').split(',')
        assert.ok(headers.includes('authorization') && headers.includes('content-type'), headers.join())
        assert.match(allowed.headers.get('access-control-allow-methods') ?? '', /POST/)
        assert.match(allowed.headers.get('vary') ?? '', /Origin/)
        const got = await get(`${base}/products/p1`, { origin: 'http://localhost:5173' })
        assert.equal(got.headers.get('access-control-allow-origin'), 'http://localhost:5173')
        for (const origin of ['https://evil.example', 'http://shop.example', 'https://shop.example.evil', 'https://shop.example:8443']) {
            const refusedPreflight = await preflight(base, origin)
            await refusedPreflight.arrayBuffer()
            assert.equal(refusedPreflight.headers.get('access-control-allow-origin'), null, origin)
            const other = await get(`${base}/products/p1`, { origin })
            assert.equal(other.headers.get('access-control-allow-origin'), null, origin)
        }
    } finally {
        await server.Close()
    }
})

test('CORS: true answers every origin as before; origins that are no list of texts are refused at start-up', async () => {
    const { server } = shopServer({ allowCors: true })
    const base = `http://127.0.0.1:${await server.Listen(0, '127.0.0.1')}`
    try {
        const answered = await preflight(base, 'https://any.example')
        await answered.arrayBuffer()
        assert.equal(answered.status, 204)
        assert.equal(answered.headers.get('access-control-allow-origin'), '*')
    } finally {
        await server.Close()
    }
    for (const origins of ['https://shop.example', [/shop/], [true], undefined]) {
        const allowCors = { origins } as unknown as ServerOptions['allowCors']
        assert.throws(() => shopServer({ allowCors }), { message: 'allowCors: origins is not a list of texts' })
    }
})
