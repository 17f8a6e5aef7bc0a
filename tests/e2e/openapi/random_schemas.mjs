// Writes COUNT random valid schemas under DIR, one folder each (00000/ ...)
// with options.proto, types.proto and service.proto, from a fixed seed:
// enums, messages with every field shape (scalars, enums, messages, lists,
// maps, optional fields, oneof groups), auth types with context items,
// methods of every HTTP method, route parameters, query items, batch and
// streaming methods, inputs and outputs without fields.
//   node random_schemas.mjs DIR COUNT
import fs from 'node:fs'
import path from 'node:path'

const [dir, countText] = process.argv.slice(2)
const count = Number(countText)

// mulberry32: a small PRNG, the same numbers on every run.
const rng = (seed) => () => {
    seed = (seed + 0x6d2b79f5) | 0
    let t = Math.imul(seed ^ (seed >>> 15), 1 | seed)
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296
}

const options = `syntax = "proto3";
package opts;
option go_package = "example.com/random/opts";
import "google/protobuf/descriptor.proto";

message AuthItem {
  string id = 1;
  string name = 2;
  map<string, string> context = 3;
}
message ApiOptions {
  repeated AuthItem supported_auths = 1;
  repeated string supported_http_methods = 2;
}
message QueryItems {
  repeated string items = 1;
}
extend google.protobuf.FileOptions {
  ApiOptions file_options = 50001;
}
extend google.protobuf.MethodOptions {
  string auth_type = 50011;
  string http_method = 50012;
  string http_route = 50013;
  QueryItems query = 50014;
  bool nostr = 50015;
  bool batch = 50016;
}
`

const fieldNames = ['id', 'name', 'count', 'value', 'type', 'kind', 'items', 'data', 'note', 'x_1', 'Total']
const scalars = ['string', 'int64', 'float', 'bool', 'double', 'int32', 'uint32', 'uint64', 'sint32', 'sint64',
    'fixed32', 'fixed64', 'sfixed32', 'sfixed64', 'bytes']
const mapKeys = ['string', 'string', 'int32', 'uint32', 'int64', 'uint64', 'sint32', 'fixed64']
const httpMethods = ['get', 'post', 'put', 'delete', 'patch']
const segments = ['items', 'a.b', 'Un_i~1', 'v1', 'x-y', 'deep']

function schema(seed) {
    const r = rng(seed)
    const int = (n) => Math.floor(r() * n)
    const pick = (list) => list[int(list.length)]
    const chance = (p) => r() < p

    const enums = Array.from({ length: int(3) }, (_, i) => ({
        name: `E${i}`, values: Array.from({ length: 1 + int(4) }, (_, v) => `E${i}_V${v}`),
    }))
    const messageCount = 1 + int(6)
    const messageNames = Array.from({ length: messageCount }, (_, i) => `M${i}`)
    const kind = () => {
        const k = int(10)
        if (k < 5) return pick(scalars)
        if (k < 7 && enums.length) return pick(enums).name
        return pick(messageNames)
    }
    let types = 'syntax = "proto3";\npackage random;\noption go_package = "example.com/random/types";\n\n'
    for (const e of enums) types += `enum ${e.name} {\n${e.values.map((v, n) => `  ${v} = ${n};\n`).join('')}}\n`
    for (const m of messageNames) {
        const names = fieldNames.filter(() => chance(0.4))
        let number = 1
        let body = ''
        for (const f of names) {
            const shape = int(6)
            if (shape === 0) body += `  repeated ${kind()} ${f} = ${number++};\n`
            else if (shape === 1) body += `  map<${pick(mapKeys)}, ${kind()}> ${f} = ${number++};\n`
            else if (shape === 2) body += `  optional ${kind()} ${f} = ${number++};\n`
            else body += `  ${kind()} ${f} = ${number++};\n`
        }
        if (chance(0.4)) {
            body += `  oneof pick {\n`
            for (let i = 0; i < 1 + int(3); i++) body += `    ${kind()} member_${i} = ${number++};\n`
            body += `  }\n`
        }
        types += `message ${m} {\n${body}}\n`
    }

    const auths = Array.from({ length: 1 + int(3) }, (_, i) => ({
        name: pick(['Admin', 'User', 'Guest', 'Bot']) + i,
        context: ['org', 'user_id', 'level'].filter(() => chance(0.4)).map((k) => [k, pick(['string', 'number', 'boolean'])]),
    }))
    const authText = auths.map((a) => `  supported_auths: { id: "${a.name.toLowerCase()}" name: "${a.name}"` +
        a.context.map(([k, v]) => ` context { key: "${k}" value: "${v}" }`).join('') + ' }\n').join('')
    let service = `syntax = "proto3";
package random;
option go_package = "example.com/random/types";
import "google/protobuf/empty.proto";
import "options.proto";
import "types.proto";

option (opts.file_options) = {
${authText}  supported_http_methods: [ ${httpMethods.map((m) => `"${m}"`).join(', ')} ]
};

service Random${seed} {
`
    const message = () => (chance(0.25) ? 'google.protobuf.Empty' : pick(messageNames))
    const methods = 1 + int(7)
    // Within what the plug-in accepts: one method per http method and route
    // (parameter names aside), and a get method that is not nostr takes an
    // empty input (its requests carry no body).
    const routes = new Set()
    for (let i = 0; i < methods; i++) {
        const batch = chance(0.15)
        const stream = !batch && chance(0.1)
        const nostr = chance(0.3)
        const httpMethod = batch ? 'post' : pick(httpMethods)
        let route = `/m${i}`
        for (let s = int(3); s > 0; s--) route += chance(0.5) ? `/:p${s}` : `/${pick(segments)}`
        if (chance(0.2)) route = `/shared/:id`  // two methods may share a route
        if (chance(0.1)) route = `/shared/latest`  // a literal beside /shared/:id
        if (chance(0.1)) route += '/'
        const key = httpMethod + ' ' + route.replace(/:[^/]+/g, ':').replace(/\/$/, '')
        if (routes.has(key)) route = `/m${i}` + route
        routes.add(httpMethod + ' ' + route.replace(/:[^/]+/g, ':').replace(/\/$/, ''))
        const input = batch || (httpMethod === 'get' && !nostr) ? 'google.protobuf.Empty' : message()
        const query = ['page', 'limit', 'q'].filter(() => chance(0.3))
        service += `  rpc Call${i} (${input}) returns (${stream ? 'stream ' : ''}${batch ? 'google.protobuf.Empty' : message()}) {
    option (opts.auth_type) = "${pick(auths).name}";
    option (opts.http_method) = "${httpMethod}";
    option (opts.http_route) = "${route}";
${query.length ? `    option (opts.query) = { items: [ ${query.map((q) => `"${q}"`).join(', ')} ] };\n` : ''}${batch ? '    option (opts.batch) = true;\n' : ''}${nostr ? '    option (opts.nostr) = true;\n' : ''}  }
`
    }
    service += '}\n'
    return { 'options.proto': options, 'types.proto': types, 'service.proto': service }
}

for (let i = 0; i < count; i++) {
    const to = path.join(dir, String(i).padStart(5, '0'))
    fs.mkdirSync(to, { recursive: true })
    for (const [name, text] of Object.entries(schema(i + 1))) fs.writeFileSync(path.join(to, name), text)
}
