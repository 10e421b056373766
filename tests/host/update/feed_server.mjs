// A local HTTPS server for the update tests. Usage: node feed_server.mjs <folder> <cert.pem> <key.pem>
// Listens on 127.0.0.1 on a free port and prints "port <n>" once ready. Every request reads
// <folder>/routes.json afresh: {"/path": {"status": 200, "file": "name in folder"}}; a route without "file"
// answers with an empty body, an unknown path with 404.
import { readFileSync } from "node:fs";
import { createServer } from "node:https";
import { join } from "node:path";

const [folder, certFile, keyFile] = process.argv.slice(2);

const server = createServer(
  { cert: readFileSync(certFile), key: readFileSync(keyFile) },
  (request, response) => {
    const routes = JSON.parse(readFileSync(join(folder, "routes.json"), "utf8"));
    const route = routes[new URL(request.url, "https://127.0.0.1").pathname];
    if (route === undefined) {
      response.writeHead(404).end();
      return;
    }
    const body = route.file === undefined ? undefined : readFileSync(join(folder, route.file));
    response.writeHead(route.status).end(body);
  },
);

server.listen(0, "127.0.0.1", () => {
  process.stdout.write(`port ${server.address().port}\n`);
});
