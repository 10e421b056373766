import { createServer, type IncomingMessage, type Server, type ServerResponse } from 'node:http';
import type { Socket } from 'node:net';
import { WebSocketServer, type WebSocket } from 'ws';
import type { PublishedExports } from '../export/published';
import type { LibraryPasses } from '../export/passes';
import { MEDIA_PATH, type MediaFiles } from '../game/media-files';
import { OPS_PATH, type Deployments } from '../game/deployments';

export const ENGINE_PATH = '/api/v1/session';
/**
 * Largest frame a client may send. The largest request is a settings text the account may keep (1 MiB of
 * UTF-8), which JSON escaping can grow up to six times; command lines are far smaller.
 */
const MAX_CLIENT_FRAME = 8 << 20;
const PRIVATE_EXPORT = /^\/private\/([0-9a-f]{32})\/([a-z0-9_-]+\.json)$/;

export interface EngineServerDeps {
  exports: PublishedExports;
  passes: LibraryPasses;
  connected: (socket: WebSocket, tcp: Socket) => void;
  /** The game's music and sound files, served under the web site's audio folder. */
  media: MediaFiles;
  /** Told the name of every media file served. */
  mediaServed: (name: string) => void;
  /** The deployment service under "/ops/v1/". */
  deployments: Deployments;
}

function answer(
  response: ServerResponse,
  status: number,
  body: string,
  type = 'text/plain; charset=utf-8',
): void {
  response.writeHead(status, {
    'Content-Type': type,
    'Cache-Control': 'no-store',
    // The web client reads the builder export from another origin (the app scheme or a browser page).
    'Access-Control-Allow-Origin': '*',
  });
  response.end(body);
}

/** GET <MEDIA_PATH><file>: a music or sound file, readable from any page (players load them anonymously). */
function serveMedia(deps: EngineServerDeps, name: string, response: ServerResponse): void {
  const file = deps.media.read(name);
  if (file === undefined) return answer(response, 404, `There is no sound named ${name}.\n`);
  deps.mediaServed(name);
  response.writeHead(200, {
    'Content-Type': 'audio/wav',
    'Content-Length': file.length,
    'Cache-Control': 'no-store',
    'Access-Control-Allow-Origin': '*',
  });
  response.end(file);
}

/**
 * The deployment service: JSON answers with the bearer token of the request, readable from the client's
 * pages (the app scheme or a browser page), which first ask whether they may send the token.
 */
function serveOperations(
  deps: EngineServerDeps,
  request: IncomingMessage,
  url: URL,
  response: ServerResponse,
) {
  const headers = {
    'Cache-Control': 'no-store',
    'Access-Control-Allow-Origin': '*',
    'Access-Control-Allow-Headers': 'Authorization, Accept',
    'Access-Control-Allow-Methods': 'GET, POST',
  };
  if (request.method === 'OPTIONS') {
    response.writeHead(204, headers);
    response.end();
    return;
  }
  const bearer = /^Bearer (\S+)$/.exec(request.headers.authorization ?? '')?.[1] ?? '';
  const path = url.pathname.slice(OPS_PATH.length);
  const { status, body } = deps.deployments.serve(request.method ?? 'GET', path, url.searchParams, bearer);
  response.writeHead(status, { ...headers, 'Content-Type': 'application/json; charset=utf-8' });
  response.end(JSON.stringify(body));
}

function serveHttp(deps: EngineServerDeps, request: IncomingMessage, response: ServerResponse): void {
  const url = new URL(request.url ?? '/', 'http://localhost');
  const path = url.pathname;
  if (request.method === 'GET' && path.startsWith(MEDIA_PATH)) {
    return serveMedia(deps, path.slice(MEDIA_PATH.length), response);
  }
  if (path.startsWith(OPS_PATH)) return serveOperations(deps, request, url, response);
  serveExport(deps, path, request, response);
}

/** The builder's private export over HTTP: GET /private/<pass>/<file>, with a pass from "Builder.Codex.Pass". */
function serveExport(
  deps: EngineServerDeps,
  path: string,
  request: IncomingMessage,
  response: ServerResponse,
): void {
  const match = PRIVATE_EXPORT.exec(path);
  if (request.method !== 'GET' || !match) return answer(response, 404, 'There is nothing here.\n');
  const [, pass = '', file = ''] = match;
  if (!deps.passes.valid(pass))
    return answer(response, 403, 'This Library pass is not valid or has expired.\n');
  const text = deps.exports.read('private', file);
  if (text === undefined) return answer(response, 404, `There is no export file named ${file}.\n`);
  answer(response, 200, text, 'application/json; charset=utf-8');
}

/** The engine interface: WebSocket sessions at /api/v1/session and the private export over HTTP. */
export function createEngineServer(deps: EngineServerDeps): Server {
  const sockets = new WebSocketServer({ noServer: true, maxPayload: MAX_CLIENT_FRAME });
  const server = createServer((request, response) => serveHttp(deps, request, response));
  server.on('upgrade', (request: IncomingMessage, socket: Socket, head: Buffer) => {
    const path = new URL(request.url ?? '/', 'http://localhost').pathname;
    if (path !== ENGINE_PATH) {
      socket.end('HTTP/1.1 404 Not Found\r\nConnection: close\r\n\r\n');
      return;
    }
    sockets.handleUpgrade(request, socket, head, (ws) => deps.connected(ws, socket));
  });
  server.on('close', () => sockets.close());
  return server;
}
