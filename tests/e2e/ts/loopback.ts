// Starts a generated server on a free loopback port. The generated Listen(port)
// listens on every interface, so its listen call is redirected to 127.0.0.1
// and port 0; the port the system picked is handed back with the server.
import http from 'node:http'
import { AddressInfo } from 'node:net'

export const listenOnLoopback = (listen: (port: number) => void): Promise<{ port: number, server: http.Server }> =>
    new Promise((resolve, reject) => {
        const original = http.Server.prototype.listen
        const listenOn = original as unknown as (this: http.Server, port: number, host: string, cb: () => void) => http.Server
        http.Server.prototype.listen = function (this: http.Server, ...args: unknown[]) {
            http.Server.prototype.listen = original
            const callback = args.find((a) => typeof a === 'function') as (() => void) | undefined
            this.once('error', reject)
            return listenOn.call(this, 0, '127.0.0.1', () => {
                callback?.()
                resolve({ port: (this.address() as AddressInfo).port, server: this })
            })
        } as typeof original
        listen(0)
    })

// A generated server started on loopback: its base URL, and a close that also
// ends idle keep-alive connections.
export const serveOnLoopback = async (server: { Listen: (port: number) => void, Close: () => void }) => {
    const { port, server: http } = await listenOnLoopback(server.Listen)
    return { baseUrl: `http://127.0.0.1:${port}`, close: () => { server.Close(); http.closeAllConnections() } }
}
