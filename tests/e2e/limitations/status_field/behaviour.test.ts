// The output message has a field named status: the server's answer carries
// the field's value where 'OK' should be, so the client sees an invalid reply.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import createServer from './express_server.js'
import createClient from './http_client.js'
import { serveOnLoopback } from './loopback.js'

test('the status field overwrites the answer\'s OK', async () => {
    const server = await serveOnLoopback(createServer({ GetJob: async () => ({ id: 'j1', status: 'running' }) }, {
        GuestAuthGuard: async () => ({}), metricsCallback: () => {}, logger: { log: () => {}, error: () => {} },
    }))
    try {
        const raw = await (await fetch(`${server.baseUrl}/job`)).json()
        assert.deepEqual(raw, { status: 'running', id: 'j1' })
        const client = createClient({
            baseUrl: server.baseUrl, retrieveGuestAuth: async () => 'guest',
            encryptCallback: async (v) => v, decryptCallback: async (v) => v, deviceId: 'e2e',
        })
        assert.deepEqual(await client.GetJob(), { status: 'ERROR', reason: 'invalid response' })
    } finally {
        server.close()
    }
})
