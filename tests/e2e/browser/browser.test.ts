// The generated HTTP client in headless Chromium: a page that bundles it
// (esbuild, E2E_BROWSER_BUNDLE) calls replies of a loopback server, too
// large ones among them. Every other host is unreachable for the browser.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import http from 'node:http'
import fs from 'node:fs'
import os from 'node:os'
import path from 'node:path'
import { spawn } from 'node:child_process'
import { AddressInfo } from 'node:net'
import type { Outcome } from './page.js'

const bundle = process.env.E2E_BROWSER_BUNDLE ?? ''
const chromium = process.env.E2E_CHROMIUM ?? 'chromium'
const resultWaitMs = 60_000

const head = '{"status":"OK","id":"'
const tail = '","name":"n"}'

// The page, its bundle, the replies of GetItem under each folder, and /result.
const serve = (onResult: (outcomes: Outcome[]) => void) => http.createServer((req, res) => {
    const json = { 'content-type': 'application/json' }
    switch (req.url) {
    case '/':
        res.writeHead(200, { 'content-type': 'text/html' })
        res.end('<!doctype html><title>client</title><script type="module" src="/page.js"></script>')
        return
    case '/page.js':
        res.writeHead(200, { 'content-type': 'text/javascript' })
        res.end(fs.readFileSync(bundle))
        return
    case '/small/item':
        res.writeHead(200, json)
        res.end(head + 'small' + tail)
        return
    case '/big/item': {
        const body = head + 'x'.repeat(800_000) + tail
        res.writeHead(200, { ...json, 'content-length': Buffer.byteLength(body) })
        res.end(body)
        return
    }
    case '/chunked/item': {
        // 32 chunks of 64 KiB, no content-length.
        res.writeHead(200, json)
        res.write(head)
        const chunk = 'x'.repeat(64 * 1024)
        let left = 32
        const more = () => {
            if (res.destroyed) return
            if (left-- === 0) return void res.end(tail)
            res.write(chunk)
            setImmediate(more)
        }
        more()
        return
    }
    case '/drip/item': {
        res.writeHead(200, json)
        res.write(head)
        const timer = setInterval(() => res.write('x'), 100)
        res.on('close', () => clearInterval(timer))
        return
    }
    case '/result': {
        let body = ''
        req.on('data', (c) => { body += c })
        req.on('end', () => { res.writeHead(204).end(); onResult(JSON.parse(body)) })
        return
    }
    default:
        res.writeHead(404).end()
    }
})

test('in Chromium the reply bound holds and the deadline ends a dripping reply', async () => {
    let received: (outcomes: Outcome[]) => void = () => {}
    const outcomes = new Promise<Outcome[]>((resolve) => { received = resolve })
    const server = serve((o) => received(o))
    await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve))
    const url = `http://127.0.0.1:${(server.address() as AddressInfo).port}/`
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'apikit-chromium-'))
    // Any host but 127.0.0.1 fails to resolve, and every proxied request
    // goes to a closed loopback port: the browser reaches nothing else.
    const browser = spawn(chromium, ['--headless', '--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage',
        '--no-first-run', '--no-default-browser-check', '--disable-extensions', '--disable-sync',
        '--disable-background-networking', '--disable-component-update', '--disable-default-apps',
        '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1', '--proxy-server=http://127.0.0.1:9',
        `--user-data-dir=${profile}`, url], { stdio: ['ignore', 'ignore', 'pipe'], detached: true })
    let stderr = ''
    browser.stderr.on('data', (c) => { stderr = (stderr + c).slice(-4000) })
    const exited = new Promise<void>((resolve) => browser.on('exit', () => resolve()))
    try {
        let timer: NodeJS.Timeout | undefined
        const timeout = new Promise<never>((_, reject) => {
            timer = setTimeout(() => reject(new Error(`no result from the page within ${resultWaitMs} ms:\n${stderr}`)), resultWaitMs)
        })
        const died = exited.then((): never => { throw new Error(`chromium exited:\n${stderr}`) })
        died.catch(() => {})
        const got = await Promise.race([outcomes, timeout, died])
        clearTimeout(timer)
        const larger = { error: 'reply larger than 10000 bytes' }
        assert.deepEqual(got, [
            { name: '800 kB with a length', ...larger },
            { name: '2 MB chunked', ...larger },
            { name: 'small', status: 'OK', idLength: 5 },
            { name: '2 MB chunked, default bound', status: 'OK', idLength: 32 * 64 * 1024 },
            { name: 'dripping, with a deadline', error: 'no reply within 500 ms' },
        ])
    } finally {
        if (browser.exitCode === null && browser.signalCode === null && browser.pid !== undefined) process.kill(-browser.pid, 'SIGKILL')
        await exited
        server.closeAllConnections()
        server.close()
        fs.rmSync(profile, { recursive: true, force: true })
    }
})
