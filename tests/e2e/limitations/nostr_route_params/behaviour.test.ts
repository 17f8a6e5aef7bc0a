// A Nostr method with a route parameter: `params: req.params||{}` does not
// type-check, but the parameter reaches the handler.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import createTransport from './nostr_transport.js'
import createNostrClient from './nostr_client.js'

test('the route parameter arrives over Nostr', async () => {
    const handle = createTransport({ GetNote: async ({ params }) => ({ text: `note ${params.noteId}` }) }, {
        NostrGuestAuthGuard: async () => ({}), metricsCallback: () => {}, logger: { log: () => {}, error: () => {} },
    })
    const send = (_: string, message: object) => new Promise<any>((resolve) => { void handle(message, resolve, '0', 0) })
    const client = createNostrClient({ pubDestination: 'npub1', retrieveNostrGuestAuth: async () => 'guest' }, send, () => {})
    assert.deepEqual(await client.GetNote({ noteId: 'n/1' }), { status: 'OK', text: 'note n/1' })
})
