// A small static file server for the web build's folder (no framework): serves the files
// under the folder it is given and nothing outside it, read-only, and prints the addresses
// to open, this machine's and the ones a phone on the same network reaches.
//   node serve.mjs [folder] [--port N] [--host ADDRESS]
import { createServer } from 'node:http';
import { createReadStream, promises as fs } from 'node:fs';
import { networkInterfaces } from 'node:os';
import path from 'node:path';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  if (i < 0) return fallback;
  const value = args[i + 1];
  args.splice(i, 2);
  return value;
};
const port = Number(option('--port', '8080'));
const host = option('--host', '0.0.0.0');
const root = path.resolve(args[0] ?? path.dirname(new URL(import.meta.url).pathname));
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.png': 'image/png', '.css': 'text/css; charset=utf-8', '.ico': 'image/x-icon',
};

if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error(`serve.mjs: --port ${port} is not a port number`);
  process.exit(2);
}

const server = createServer(async (request, response) => {
  const refuse = (code, text) => { response.writeHead(code, { 'Content-Type': 'text/plain' }); response.end(text + '\n'); };
  if (request.method !== 'GET' && request.method !== 'HEAD') return refuse(405, 'read-only');
  let name;
  try {
    name = decodeURIComponent(new URL(request.url, 'http://page').pathname);
  } catch {
    return refuse(400, 'bad address');
  }
  if (name.endsWith('/')) name += 'velmora.html';
  const file = path.resolve(root, '.' + name);
  if (file !== root && !file.startsWith(root + path.sep)) return refuse(404, 'not found');
  try {
    const info = await fs.stat(file);
    if (!info.isFile()) return refuse(404, 'not found');
    response.writeHead(200, {
      'Content-Type': types[path.extname(file)] ?? 'application/octet-stream',
      'Content-Length': info.size,
      'Cache-Control': 'no-cache',
    });
    if (request.method === 'HEAD') return response.end();
    createReadStream(file).pipe(response);
  } catch {
    refuse(404, 'not found');
  }
});

server.listen(port, host, () => {
  const { port: bound } = server.address();
  const addresses = ['localhost'];
  if (host === '0.0.0.0' || host === '::')
    for (const list of Object.values(networkInterfaces()))
      for (const a of list ?? []) if (a.family === 'IPv4' && !a.internal) addresses.push(a.address);
  console.log(`Serving ${root}`);
  for (const a of addresses) console.log(`  open http://${a}:${bound}/velmora.html`);
  console.log('Ctrl-C stops it.');
});
