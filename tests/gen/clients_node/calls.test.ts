// The clients' per-call options and the HTTP client's axios instance: calls
// aborted or out of time against a loopback server that drips its reply,
// nothing sent for a signal aborted before the call, an instance's
// interceptors and defaults that leave the reply bound and the deadlines in
// place; the Nostr client's signal handed to send and subscribe.
import { test, before, after, beforeEach } from 'node:test'
import assert from 'node:assert/strict'
import http from 'node:http'
import { AddressInfo } from 'node:net'
import axios, { type InternalAxiosRequestConfig } from 'axios'
import httpClient, { ClientParams } from './http_client.js'
import nostrClient from './nostr_client.js'

// Every call gets a bound of its own below: a call that would hang fails
// its test instead.
const testTimeout = { timeout: 30_000 }

type Reply = (req: http.IncomingMessage, res: http.ServerResponse) => void

let server: http.Server
let baseUrl = ''
let reply: Reply = () => {}
let requests = 0
// Resolves when a reply the server began has been closed by the client.
let replyClosed: Promise<void> = Promise.resolve()
let replyStarted: Promise<void> = Promise.resolve()

before(async () => {
    server = http.createServer((req, res) => {
        requests++
        req.resume()
        reply(req, res)
    })
    await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', () => resolve()))
    baseUrl = `http://127.0.0.1:${(server.address() as AddressInfo).port}`
})

after(() => { server.closeAllConnections(); server.close() })

beforeEach(() => { requests = 0 })

const json = (body: string): Reply => (_, res) => {
    res.setHeader('content-type', 'application/json')
    res.end(body)
}

// The start of an answer, then one byte every 100 ms, never the end.
const drip = (): void => {
    let started = () => {}
    let closed = () => {}
    replyStarted = new Promise((resolve) => { started = resolve })
    replyClosed = new Promise((resolve) => { closed = resolve })
    reply = (_, res) => {
        res.writeHead(200, { 'content-type': 'application/json' })
        res.write('{"status":"OK","id":"')
        const timer = setInterval(() => res.write('x'), 100)
        res.on('close', () => { clearInterval(timer); closed() })
        started()
    }
}

// A JSON array that never ends, written as fast as the client reads it.
const endless: Reply = (_, res) => {
    res.writeHead(200, { 'content-type': 'application/json' })
    res.write('[')
    const chunk = Buffer.alloc(16 * 1024, '1,')
    const more = () => { while (!res.destroyed && res.write(chunk)); }
    res.on('drain', more)
    more()
}

const params = (over: Partial<ClientParams> = {}): ClientParams => ({
    baseUrl,
    retrieveUserAuth: async () => 'user-token',
    retrieveAdminAuth: async () => 'admin-token',
    encryptCallback: async (v) => v,
    decryptCallback: async (v) => v,
    deviceId: 'dev',
    ...over,
})

const item = { id: 'i', count: 1 }

test('http: a call aborted mid-reply rejects at once and closes the reply', testTimeout, async () => {
    drip()
    const controller = new AbortController()
    const call = httpClient(params()).GetItem(item, {}, { id: 'i' }, { signal: controller.signal })
    await replyStarted
    controller.abort()
    await assert.rejects(call, { message: 'call aborted' })
    await replyClosed
    assert.equal(requests, 1)
})

test('http: a signal aborted before the call sends nothing', testTimeout, async () => {
    reply = json('{"status":"OK"}')
    const api = httpClient(params())
    const signal = AbortSignal.abort()
    const calls: [string, () => Promise<unknown>][] = [
        ['GetItem', () => api.GetItem(item, {}, { id: 'i' }, { signal })],
        ['SaveItem', () => api.SaveItem(item, { signal, timeoutMs: 1000 })],
        ['Ping', () => api.Ping({ signal })],
        ['Bulk', () => api.Bulk([{ rpcName: 'Ping' }], { signal })],
    ]
    for (const [name, call] of calls) await assert.rejects(call(), { message: 'call aborted' }, name)
    assert.equal(requests, 0)
    // The same client without the signal does send.
    assert.deepEqual(await api.Ping({}), { status: 'OK' })
    assert.equal(requests, 1)
})

test('http: a call\'s timeoutMs wins over the client\'s, shorter or longer', testTimeout, async () => {
    drip()
    const patient = httpClient(params({ timeoutMs: 60_000 }))
    await assert.rejects(patient.SaveItem(item, { timeoutMs: 300 }), { message: 'no reply within 300 ms' })
    await replyClosed

    // An answer that comes after the client's deadline but well within the call's.
    const clientMs = 200
    reply = (_, res) => { setTimeout(() => json('{"status":"OK","id":"late","count":2}')(_, res), 5 * clientMs) }
    const hasty = httpClient(params({ timeoutMs: clientMs }))
    await assert.rejects(hasty.SaveItem(item), { message: `no reply within ${clientMs} ms` })
    assert.deepEqual(await hasty.SaveItem(item, { timeoutMs: 20_000 }), { status: 'OK', id: 'late', count: 2 })
})

test('http: calls go through the given axios instance, its defaults do not lift the bound', testTimeout, async () => {
    const seen: string[] = []
    let headers: http.IncomingHttpHeaders = {}
    const instance = axios.create({ maxContentLength: -1, headers: { 'x-app': 'mine' } })
    instance.interceptors.request.use((config) => { seen.push(`${config.method} ${config.url}`); return config })
    const api = httpClient(params({ axios: instance, maxReplyBytes: 1000 }))
    reply = (req, res) => { headers = req.headers; json('{"status":"OK","id":"a","count":1}')(req, res) }
    assert.deepEqual(await api.SaveItem(item), { status: 'OK', id: 'a', count: 1 })
    assert.deepEqual(seen, [`post ${baseUrl}/items`])
    assert.equal(headers['x-app'], 'mine')
    assert.equal(headers['authorization'], 'admin-token')

    reply = endless
    await assert.rejects(api.GetItem(item, {}, { id: 'i' }), { message: 'reply larger than 1000 bytes' })
    assert.equal(seen.length, 2)
})

test('http: the deadline and the signal hold when an interceptor replaces the request\'s signal', testTimeout, async () => {
    // The pattern of an application that cancels its own requests.
    const own = new AbortController()
    const instance = axios.create()
    instance.interceptors.request.use((config: InternalAxiosRequestConfig) => ({ ...config, signal: own.signal }))
    const api = httpClient(params({ axios: instance }))
    drip()
    await assert.rejects(api.SaveItem(item, { timeoutMs: 300 }), { message: 'no reply within 300 ms' })
    drip()
    const controller = new AbortController()
    const call = api.SaveItem(item, { signal: controller.signal })
    await replyStarted
    controller.abort()
    await assert.rejects(call, { message: 'call aborted' })
    own.abort()
    await replyClosed
})

// The Nostr client over send and subscribe functions that record the signal
// they are given and answer only when told.
const nostrParams = {
    pubDestination: 'npub-dest',
    retrieveNostrUserAuth: async () => 'user-id',
    retrieveNostrAdminAuth: async () => 'admin-id',
}

const nostrWith = () => {
    const signals: AbortSignal[] = []
    const callbacks: ((res: unknown) => void)[] = []
    let answer: (res: unknown) => void = () => {}
    const api = nostrClient(nostrParams,
        (_to, _message, signal) => { signals.push(signal); return new Promise((resolve) => { answer = resolve }) },
        (_to, _message, cb, signal) => { signals.push(signal); callbacks.push(cb) })
    return { api, signals, callbacks, answer: (res: unknown) => answer(res) }
}

test('nostr: an aborted call rejects at once and aborts the signal send was given', testTimeout, async () => {
    const { api, signals } = nostrWith()
    const controller = new AbortController()
    const call = api.SaveItem(item, { signal: controller.signal })
    await new Promise((resolve) => setImmediate(resolve))
    assert.equal(signals.length, 1)
    assert.equal(signals[0].aborted, false)
    controller.abort()
    await assert.rejects(call, { message: 'call aborted' })
    assert.equal(signals[0].aborted, true)
})

test('nostr: timeoutMs ends a call without answer; an answer in time passes', testTimeout, async () => {
    const silent = nostrWith()
    await assert.rejects(silent.api.Bulk([{ rpcName: 'Ping' }], { timeoutMs: 100 }), { message: 'no reply within 100 ms' })
    assert.equal(silent.signals[0].aborted, true)

    const prompt = nostrWith()
    const call = prompt.api.SaveItem(item, { timeoutMs: 20_000 })
    await new Promise((resolve) => setImmediate(resolve))
    prompt.answer({ status: 'OK', id: 'n', count: 3 })
    assert.deepEqual(await call, { status: 'OK', id: 'n', count: 3 })
    assert.equal(prompt.signals[0].aborted, false)
})

test('nostr: a signal aborted before the call sends and subscribes nothing', testTimeout, async () => {
    const { api, signals } = nostrWith()
    const signal = AbortSignal.abort()
    await assert.rejects(api.GetItem(item, {}, { id: 'i' }, { signal }), { message: 'call aborted' })
    await assert.rejects(api.Watch(item, { id: 'i' }, () => {}, { signal }), { message: 'call aborted' })
    assert.equal(signals.length, 0)
})

test('nostr: aborting a subscription\'s signal stops it', testTimeout, async () => {
    const { api, signals, callbacks } = nostrWith()
    const got: unknown[] = []
    const controller = new AbortController()
    await api.Watch(item, { id: 'i' }, (res) => { got.push(res) }, { signal: controller.signal })
    assert.equal(callbacks.length, 1)
    callbacks[0]({ status: 'OK', id: 'w', count: 1 })
    controller.abort()
    assert.equal(signals[0].aborted, true)
    callbacks[0]({ status: 'OK', id: 'w', count: 2 })
    assert.deepEqual(got, [{ status: 'OK', id: 'w', count: 1 }])

    // A subscription's timeoutMs ends it after that time.
    const late: unknown[] = []
    await api.Watch(item, { id: 'i' }, (res) => { late.push(res) }, { timeoutMs: 100 })
    callbacks[1]({ status: 'OK', id: 'w', count: 3 })
    await new Promise((resolve) => signals[1].addEventListener('abort', resolve))
    callbacks[1]({ status: 'OK', id: 'w', count: 4 })
    assert.deepEqual(late, [{ status: 'OK', id: 'w', count: 3 }])
})
