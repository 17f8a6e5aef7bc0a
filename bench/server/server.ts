// One server of the benchmark, on a free loopback port that it prints:
// "generated", the example's generated Express server serving CreateProduct
// (guard, validation, handler, metrics), or "bare", an Express app that
// parses the same JSON body and replies with it. On SIGTERM it prints the
// requests it served and the CPU time it used (microseconds) since its start
// or the last SIGUSR2, and ends.
import express, { json } from 'express'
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
