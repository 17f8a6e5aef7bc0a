// The generated validators against ajv and zod on the same bodies.
//   node bench.mjs SHOP KINDS [--rounds N] [--batch-ms MS] [--smoke]
// SHOP and KINDS are folders with the compiled types.js and the openapi.json
// of the example and of kinds.proto. ajv compiles the document's schemas;
// the zod schemas below hold the same rules (int64 a safe integer, float a
// finite number, an optional field absent or valid, maps objects that are
// not arrays, a oneof one object per member named by its type), all but
// the refusal of an own key __proto__, which would only slow zod down.
// Every body is checked first to get the same verdict from all three.
// Each round times every case with the three in turn (the order rotating
// from round to round), each for about --batch-ms milliseconds; the table
// gives the medians of the nanoseconds per call and of the ratios of each
// round. The targets are checked unless --smoke.
import fs from 'node:fs'
import path from 'node:path'
import { pathToFileURL } from 'node:url'
import { Ajv2020 } from 'ajv/dist/2020.js'
import { z } from 'zod'

const args = process.argv.slice(2)
const option = (name, fallback) => {
    const i = args.indexOf(name)
    return i < 0 ? fallback : Number(args[i + 1])
}
const smoke = args.includes('--smoke')
const rounds = option('--rounds', smoke ? 1 : 15)
const batchMs = option('--batch-ms', smoke ? 2 : 20)
const [shopDir, kindsDir] = args

const load = async (dir) => ({
    types: await import(pathToFileURL(path.join(dir, 'types.js')).href),
    doc: JSON.parse(fs.readFileSync(path.join(dir, 'openapi.json'), 'utf8')),
})
const shop = await load(shopDir)
const kinds = await load(kindsDir)

// ajv as the OpenAPI conformance test compiles the documents, with ajv's
// default code optimisation.
const ajv = new Ajv2020({ strict: true, strictTypes: false })
ajv.addFormat('int64', true)
ajv.addVocabulary(['openapi', 'info', 'servers', 'paths', 'components'])
ajv.addSchema(shop.doc, 'shop')
ajv.addSchema(kinds.doc, 'kinds')
const ajvOf = (id, name) => ajv.getSchema(`${id}#/components/schemas/${name}`)

// zod, the same rules.
const int64 = z.number().int().min(-Number.MAX_SAFE_INTEGER).max(Number.MAX_SAFE_INTEGER)
const float = z.number().finite()
const map = (v) => z.record(z.string(), v)

const S = shop.types
const orderLine = z.object({ product_id: z.string(), quantity: int64, unit_price: float })
const address = z.object({
    city: z.string(), country: z.string(), name: z.string(), postcode: z.string().optional(), street: z.string(),
})
const product = z.object({
    active: z.boolean(),
    attributes: map(z.string()),
    availability: map(z.nativeEnum(S.Availability)),
    category: z.nativeEnum(S.Category),
    description: z.string().optional(),
    discount: z.discriminatedUnion('type', [
        z.object({ type: z.literal('amount_off'), amount_off: int64 }),
        z.object({ type: z.literal('percent_off'), percent_off: float }),
    ]),
    id: z.string(),
    name: z.string(),
    price: float,
    stock: int64,
    tags: z.array(z.string()),
})
const order = z.object({
    address,
    backorder: map(int64),
    created_at: int64,
    customer_id: z.string(),
    gift: z.boolean(),
    id: z.string(),
    lines: z.array(orderLine),
    note: z.string().optional(),
    products: map(product),
    state: z.nativeEnum(S.OrderState),
    total: float,
})

const K = kinds.types
const status = z.nativeEnum(K.Status)
const line = z.object({ sku: z.string(), qty: int64 })
const kindsSchema = z.object({
    i: int64, f: float, b: z.boolean(), s: z.string(), e: status, m: line,
    oi: int64.optional(), of: float.optional(), ob: z.boolean().optional(), os: z.string().optional(),
    oe: status.optional(), om: line.optional(),
    ri: z.array(int64), rf: z.array(float), rb: z.array(z.boolean()), rs: z.array(z.string()), re: z.array(status),
    rm: z.array(line),
    mi: map(int64), mf: map(float), mb: map(z.boolean()), ms: map(z.string()), me: map(status), mm: map(line),
    pick: z.discriminatedUnion('type', [
        z.object({ type: z.literal('pi'), pi: int64 }),
        z.object({ type: z.literal('pm'), pm: line }),
        z.object({ type: z.literal('ps'), ps: z.string() }),
    ]),
})

// The bodies, as JSON.parse gives them to a server; each invalid body has
// one wrong value towards its end.
const lineBody = (n) => ({ product_id: `p${n}`, quantity: n + 1, unit_price: 9.5 + n })
const productBody = (n) => ({
    id: `p${n}`, name: 'Dune', price: 9.5, stock: 4, active: true, category: 'CATEGORY_BOOKS',
    tags: ['classic', 'sf', 'paperback'], attributes: { author: 'Frank Herbert', year: '1965' },
    availability: { eu: 'AVAILABILITY_IN_STOCK', us: 'AVAILABILITY_BACKORDER' },
    description: 'A desert planet', discount: { type: 'percent_off', percent_off: 10 },
})
const orderBody = () => ({
    id: 'o1', customer_id: 'c1', lines: [lineBody(0), lineBody(1), lineBody(2)], state: 'ORDER_STATE_PAID',
    total: 31.5, address: { name: 'Ada', street: '1 Main St', city: 'Springfield', country: 'US', postcode: '12345' },
    products: { p0: productBody(0), p1: productBody(1) }, backorder: { p2: 3 }, created_at: 1700000000000,
    gift: false, note: 'leave at the door',
})
const lineK = () => ({ sku: 'a', qty: 1 })
const kindsBody = () => ({
    i: 3, f: 0.5, b: true, s: 'x', e: 'STATUS_NEW', m: lineK(),
    oi: 4, of: 1.5, ob: false, os: 'y', oe: 'STATUS_PAID', om: lineK(),
    ri: [1, 2], rf: [1.5, 2.5], rb: [false, true], rs: ['', 'z'], re: ['STATUS_PAID', 'STATUS_NEW'], rm: [lineK(), lineK()],
    mi: { a: 1 }, mf: { a: 2.5 }, mb: { a: true }, ms: { a: 's' }, me: { a: 'STATUS_NEW' }, mm: { a: lineK(), b: lineK() },
    pick: { type: 'pm', pm: lineK() },
})
const json = (o) => JSON.parse(JSON.stringify(o))
const changed = (o, change) => {
    change(o)
    return json(o)
}

const cases = [
    { name: 'OrderLine', ours: S.OrderLineValidate, ajv: ajvOf('shop', 'OrderLine'), zod: orderLine,
        valid: json(lineBody(0)), invalid: changed(lineBody(0), (o) => { o.unit_price = '9.5' }) },
    { name: 'Product', ours: S.ProductValidate, ajv: ajvOf('shop', 'Product'), zod: product,
        valid: json(productBody(0)), invalid: changed(productBody(0), (o) => { o.tags[2] = 3 }) },
    { name: 'Order', ours: S.OrderValidate, ajv: ajvOf('shop', 'Order'), zod: order,
        valid: json(orderBody()), invalid: changed(orderBody(), (o) => { o.lines[2].quantity = 1.5 }) },
    { name: 'Kinds', ours: K.KindsValidate, ajv: ajvOf('kinds', 'Kinds'), zod: kindsSchema,
        valid: json(kindsBody()), invalid: changed(kindsBody(), (o) => { o.mm.b.qty = 'x' }) },
]

// One loop and one verdict function per candidate and case, each its own
// code, so that no call site is shared between them.
const loop = () => new Function('check', 'body', 'n', 'let passed = 0\nfor (let i = 0; i < n; i++) if (check(body)) passed++\nreturn passed')
const verdict = (text, f) => new Function('f', `return (b) => ${text}`)(f)
const candidates = (c) => [
    { name: 'apikit', check: verdict('f(b) === null', c.ours) },
    { name: 'ajv', check: verdict('f(b)', c.ajv) },
    { name: 'zod', check: verdict('f.safeParse(b).success', c.zod) },
]

const runs = []
for (const c of cases) {
    for (const variant of ['valid', 'invalid']) {
        const body = c[variant]
        const run = { name: `${c.name} ${variant}`, variant, body, candidates: candidates(c), message: c.ours(body)?.message }
        for (const k of run.candidates) {
            if (k.check(body) !== (variant === 'valid')) {
                console.error(`${run.name}: ${k.name} gives the wrong verdict`)
                process.exit(1)
            }
            k.loop = loop()
            k.ns = []
        }
        runs.push(run)
    }
}

// Warm-up, and the calls per batch of each candidate: about batchMs.
const now = () => Number(process.hrtime.bigint())
for (const run of runs) {
    for (const k of run.candidates) {
        let n = 100
        for (;;) {
            const start = now()
            k.loop(k.check, run.body, n)
            const ns = now() - start
            if (ns > 2e6 || n > 1e8) {
                k.calls = Math.max(1, Math.round((n * batchMs * 1e6) / ns))
                break
            }
            n *= 4
        }
    }
}

for (let round = 0; round < rounds; round++) {
    for (const run of runs) {
        const order = run.candidates.map((_, i) => run.candidates[(i + round) % run.candidates.length])
        for (const k of order) {
            const start = now()
            k.loop(k.check, run.body, k.calls)
            k.ns.push((now() - start) / k.calls)
        }
    }
}

const median = (xs) => {
    const s = [...xs].sort((a, b) => a - b)
    return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2
}
const ratio = (run, other) => median(run.candidates[other].ns.map((ns, i) => ns / run.candidates[0].ns[i]))

console.log(`node ${process.version}; ${rounds} rounds of about ${batchMs} ms per case and validator; medians`)
console.log('')
console.log('| body | apikit ns | ajv ns | zod ns | ajv / apikit | zod / apikit |')
console.log('|---|---|---|---|---|---|')
const targets = []
for (const run of runs) {
    const [ours, a, zd] = run.candidates.map((k) => median(k.ns))
    const vsAjv = ratio(run, 1)
    const vsZod = ratio(run, 2)
    console.log(`| ${run.name} | ${ours.toFixed(0)} | ${a.toFixed(0)} | ${zd.toFixed(0)} | ${vsAjv.toFixed(2)} | ${vsZod.toFixed(2)} |`)
    const want = run.variant === 'valid' ? { ajv: 2, zod: 10 } : { ajv: 1, zod: 5 }
    targets.push([`${run.name}: ajv / apikit ${vsAjv.toFixed(2)} >= ${want.ajv}`, vsAjv >= want.ajv])
    targets.push([`${run.name}: zod / apikit ${vsZod.toFixed(2)} >= ${want.zod}`, vsZod >= want.zod])
}
console.log('')
for (const run of runs) if (run.message) console.log(`${run.name}: ${run.message}`)
if (smoke) process.exit(0)
console.log('')
console.log('Targets:')
for (const [text, ok] of targets) console.log(`- ${ok ? 'ok' : 'missed'}: ${text}`)
process.exit(targets.every(([, ok]) => ok) ? 0 : 1)
