import { createServer, type IncomingMessage, type Server, type ServerResponse } from 'node:http';
import { isJsonObject, parseJson, type JsonObject, type JsonValue } from '../json';
import type { Injection } from './client';
import { isMisbehaviourMode, type MisbehaviourOptions } from './misbehave';
import type { ClientRecording } from './record';
import type { Sim } from '../sim';

const MAX_BODY = 4 << 20;

class RequestError extends Error {
  constructor(
    readonly status: number,
    message: string,
  ) {
    super(message);
  }
}

function send(response: ServerResponse, status: number, body: JsonValue): void {
  response.writeHead(status, {
    'Content-Type': 'application/json; charset=utf-8',
    'Cache-Control': 'no-store',
  });
  response.end(JSON.stringify(body));
}

async function readBody(request: IncomingMessage): Promise<JsonObject> {
  const chunks: Buffer[] = [];
  let size = 0;
  for await (const chunk of request as AsyncIterable<Buffer>) {
    size += chunk.length;
    if (size > MAX_BODY) throw new RequestError(413, 'The request body is too large.');
    chunks.push(chunk);
  }
  if (size === 0) return {};
  const value = parseJson(Buffer.concat(chunks).toString('utf8'));
  if (!isJsonObject(value)) throw new RequestError(400, 'The request body must be a JSON object.');
  return value;
}

/** A recording as JSON: the bytes travel as base64. */
function recordingJson(recording: ClientRecording): JsonObject {
  const { bytes, ...rest } = recording;
  return { ...(rest as unknown as JsonObject), bytesBase64: Buffer.from(bytes).toString('base64') };
}

function injectionFrom(body: JsonObject): Injection {
  if (typeof body['text'] === 'string') return { text: body['text'] };
  if (typeof body['line'] === 'string') return { line: body['line'] };
  if (typeof body['prompt'] === 'string')
    return { prompt: body['prompt'], password: body['password'] === true };
  if (typeof body['gmcp'] === 'string') {
    return body['data'] === undefined ? { gmcp: body['gmcp'] } : { gmcp: body['gmcp'], data: body['data'] };
  }
  if (typeof body['bytesBase64'] === 'string')
    return { bytes: new Uint8Array(Buffer.from(body['bytesBase64'], 'base64')) };
  if (body['frame'] !== undefined) return { frame: body['frame'] };
  throw new RequestError(400, 'Inject one of text, line, prompt, gmcp (with data), bytesBase64 or frame.');
}

function misbehaviourOptions(body: JsonObject): MisbehaviourOptions {
  const options: MisbehaviourOptions = {};
  if (typeof body['reset'] === 'boolean') options.reset = body['reset'];
  if (typeof body['variant'] === 'string') options.variant = body['variant'];
  if (typeof body['megabytes'] === 'number') options.megabytes = body['megabytes'];
  if (typeof body['length'] === 'number') options.length = body['length'];
  if (typeof body['pauseMs'] === 'number') options.pauseMs = body['pauseMs'];
  return options;
}

async function route(sim: Sim, request: IncomingMessage): Promise<[number, JsonValue]> {
  const path = new URL(request.url ?? '/', 'http://localhost').pathname;
  const method = request.method ?? 'GET';
  if (method === 'GET' && path === '/') {
    return [
      200,
      { telnetPort: sim.telnetPort, enginePort: sim.enginePort, characters: sim.characterNames() },
    ];
  }
  if (method === 'GET' && path === '/clients') return [200, sim.clients() as unknown as JsonValue];
  if (method === 'POST' && path === '/advance') {
    const body = await readBody(request);
    const rounds = body['rounds'] ?? 1;
    if (typeof rounds !== 'number' || !Number.isInteger(rounds) || rounds < 1 || rounds > 10_000) {
      throw new RequestError(400, 'rounds must be a whole number from 1 to 10,000.');
    }
    sim.advance(rounds);
    return [200, { round: sim.round }];
  }
  const match = /^\/clients\/([a-z]+-\d+)(?:\/(inject|misbehave))?$/.exec(path);
  if (!match) throw new RequestError(404, 'There is no such control path.');
  const [, id = '', action] = match;
  if (!sim.clients().some((client) => client.id === id))
    throw new RequestError(404, `There is no client ${id}.`);
  if (method === 'GET' && action === undefined) return [200, recordingJson(sim.recorded(id))];
  if (method !== 'POST' || action === undefined)
    throw new RequestError(405, 'Use GET for a recording and POST for inject or misbehave.');
  const body = await readBody(request);
  if (action === 'inject') {
    sim.inject(id, injectionFrom(body));
    return [200, { ok: true }];
  }
  const mode = body['mode'];
  if (!isMisbehaviourMode(mode)) throw new RequestError(400, 'mode must name a misbehaviour.');
  const report = await sim.misbehave(id, mode, misbehaviourOptions(body));
  return [200, report as unknown as JsonValue];
}

/**
 * The loopback control endpoint of a simulator run as its own process, so that tests of the real
 * client can read what it sent, inject packages and order misbehaviour:
 *   GET  /                        ports and characters
 *   GET  /clients                 connected and past clients
 *   GET  /clients/<id>            what the client sent (bytes as base64)
 *   POST /clients/<id>/inject     {text | line | prompt [password] | gmcp [data] | bytesBase64 | frame}
 *   POST /clients/<id>/misbehave  {mode, reset?, variant?, megabytes?, length?, pauseMs?}
 *   POST /advance                 {rounds}: run game rounds now
 */
export function createControlServer(sim: Sim): Server {
  return createServer((request, response) => {
    route(sim, request).then(
      ([status, body]) => send(response, status, body),
      (error: unknown) => {
        const status = error instanceof RequestError ? error.status : 500;
        send(response, status, { error: error instanceof Error ? error.message : String(error) });
      },
    );
  });
}
