// A static file server for the built site, on the loopback address and a free port.
import { createReadStream, statSync } from 'node:fs';
import { createServer } from 'node:http';
import path from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

// Resolves with the listening server, on `port` (0: a free one). Paths outside the site, and
// missing files, get a 404.
export function serveSite(site, port = 0) {
  const server = createServer((req, res) => {
    const wanted = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    const file = path.join(site, path.normalize(wanted === '/' ? '/index.html' : wanted));
    let ok = file.startsWith(site + path.sep);
    try {
      ok = ok && statSync(file).isFile();
    } catch {
      ok = false;
    }
    if (!ok) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' });
    createReadStream(file).pipe(res);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

// Stops the server at once, open connections too: as a server gone away.
export function stopServer(server) {
  return new Promise((resolve) => {
    server.close(() => resolve());
    server.closeAllConnections();
  });
}
