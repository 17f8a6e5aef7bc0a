// Every auth type has a context, so no auth context is the empty object: the
// server and the transport type-check all the same and serve the method over
// HTTP and over Nostr.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import createServer from './express_server.js'
import createTransport from './nostr_transport.js'
import createClient from './http_client.js'
import { serveOnLoopback } from './loopback.js'

const methods = { AddNote: async ({ ctx, req }: { ctx: { user_id: string }, req: { text: string } }) => ({ text: `${ctx.user_id}: ${req.text}` }) }
const quiet = { log: () => {}, error: () => {} }

test('the method works over HTTP and Nostr', async () => {
    const server = await serveOnLoopback(createServer(methods, {
        UserAuthGuard: async (header) => ({ user_id: header ?? '' }), metricsCallback: () => {}, logger: quiet,
    }))
    try {
        const client = createClient({
            baseUrl: server.baseUrl, retrieveUserAuth: async () => 'u1',
            encryptCallback: async (v) => v, decryptCallback: async (v) => v, deviceId: 'e2e',
        })
        assert.deepEqual(await client.AddNote({ text: 'hi' }), { status: 'OK', text: 'u1: hi' })
    } finally {
        server.close()
    }
    const handle = createTransport(methods, {
        NostrUserAuthGuard: async (_, identifier) => ({ user_id: identifier ?? '' }), metricsCallback: () => {}, logger: quiet,
    })
    const answers: object[] = []
    await handle({ rpcName: 'AddNote', authIdentifier: 'u2', body: { text: 'yo' } }, (a) => answers.push(a), '0', 0)
    assert.deepEqual(answers, [{ status: 'OK', text: 'u2: yo' }])
})
