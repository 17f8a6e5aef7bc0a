// One server of the benchmark, on a free loopback port that it prints:
// "generated", the example's generated Express server serving CreateProduct
// (guard, validation, handler, metrics); "bare", an Express app that parses
// the same JSON body and replies with it; or "ajv", the bare app that also
// validates the body with ajv, compiled from the Product schema of the
// generated openapi.json (the path in argv[3]). On SIGTERM it prints the
// requests it served and the CPU time it used (microseconds) since its start
// or the last SIGUSR2, and ends.
import express, { json } from 'express'
import { Ajv2020 } from 'ajv/dist/2020.js'
import fs from 'node:fs'
import type http from 'node:http'
import type { AddressInfo } from 'node:net'
import createServer from './express_server.js'
import { listenOnLoopback } from './loopback.js'

function count(server: http.Server) {
    let requests = 0
    let from = { requests: 0, cpu: process.cpuUsage() }
    server.on('request', () => { requests++ })
    process.on('SIGUSR2', () => { from = { requests, cpu: process.cpuUsage() } })
    process.on('SIGTERM', () => {
        const cpu = process.cpuUsage(from.cpu)
        console.log(JSON.stringify({ requests: requests - from.requests, cpu: cpu.user + cpu.system }))
        process.exit(0)
    })
}

if (process.argv[2] === 'bare') {
    const app = express()
    app.use(json())
    app.post('/products', (req, res) => { res.json({ status: 'OK', ...req.body }) })
    const server = app.listen(0, '127.0.0.1', () => console.log((server.address() as AddressInfo).port))
    count(server)
} else if (process.argv[2] === 'ajv') {
    // The document as tests/e2e/openapi compiles it, with ajv's default
    // code generation (optimized, references inlined), as an app would.
    const ajv = new Ajv2020({ strict: true, strictTypes: false })
    ajv.addFormat('int64', true)
    ajv.addVocabulary(['openapi', 'info', 'servers', 'paths', 'components'])
    ajv.addSchema(JSON.parse(fs.readFileSync(process.argv[3]!, 'utf8')), 'https://apikit.invalid/openapi.json')
    const check = ajv.getSchema('https://apikit.invalid/openapi.json#/components/schemas/Product')!
    const app = express()
    app.use(json())
    app.post('/products', (req, res) => {
        if (!check(req.body)) return void res.json({ status: 'ERROR', reason: 'invalid request body' })
        res.json({ status: 'OK', ...req.body })
    })
    const server = app.listen(0, '127.0.0.1', () => console.log((server.address() as AddressInfo).port))
    count(server)
} else {
    const server = createServer({ CreateProduct: async ({ req }) => req }, {
        AdminAuthGuard: async (header) => ({ admin_id: header ?? '', role: 'owner' }),
        CustomerAuthGuard: async () => ({ customer_id: 'c', email: 'c@example.com' }),
        GuestAuthGuard: async () => ({}),
        allowNotImplementedMethods: true,
        metricsCallback: () => {},
        logger: { log: () => {}, error: () => {} },
    })
    const { port, server: http } = await listenOnLoopback(server.Listen)
    console.log(port)
    count(http)
}
