import { readFileSync } from 'node:fs';
import type { Server } from 'node:http';
import {
  createServer as createTcpServer,
  type AddressInfo,
  type Server as TcpServer,
  type Socket,
} from 'node:net';
import type { WebSocket } from 'ws';
import { clientInfo, type ClientInfo, type Injection, type SimClient } from './control/client';
import { createControlServer } from './control/http';
import {
  misbehave,
  type MisbehaviourMode,
  type MisbehaviourOptions,
  type MisbehaviourReport,
} from './control/misbehave';
import { ClientRecord, type ClientRecording } from './control/record';
import { EngineClient, type FeatureStatus } from './engine/connection';
import { createEngineServer, ENGINE_PATH } from './engine/server';
import { MEDIA_PATH, MediaFiles } from './game/media-files';
import { OPS_PATH } from './game/deployments';
import { PublishedExports } from './export/published';
import { LibraryPasses } from './export/passes';
import { defaultAccountsPath, loadAccounts } from './game/accounts';
import type { CharacterRecord } from './game/beings';
import { transfer } from './game/commands/movement';
import { forgeAccess } from './game/forge';
import { Game } from './game/game';
import { varnholtWorld } from './game/world-data';
import type { WorldDef } from './game/world-types';
import { isJsonObject, parseJson } from './json';
import { requestMethods } from './requests';
import { RequestRules } from './requests/rules';
import { TelnetClient } from './telnet/connection';

export interface SimOptions {
  /** Address to listen on; loopback unless told otherwise. */
  host?: string;
  /** 4400 by default; 0 picks a free port (read it back from `telnetPort`). */
  telnetPort?: number;
  /** 4401 by default; 0 picks a free port. */
  enginePort?: number;
  /** The HTTP control endpoint's port; none when absent (in-process tests use the API). */
  controlPort?: number;
  /** Milliseconds per game round; 0 runs rounds only through `advance`, for deterministic tests. */
  roundMs?: number;
  seed?: number;
  accountsPath?: string;
  accounts?: CharacterRecord[];
  /** The world to play; the small Varnholt world by default. */
  world?: WorldDef;
  /** A different world whose export is served (a large synthetic one for benchmarks). */
  exportWorld?: WorldDef;
  features?: Record<string, FeatureStatus>;
  mediaBase?: string;
  /**
   * Cues name the simulator's own audio folder on the engine port (see `mediaBaseUrl`), so that a test
   * build pointed there plays the files the simulator serves; `mediaBase` is ignored then.
   */
  localMedia?: boolean;
  /** Telnet prompts leave without IAC GA or EOR, as on games that mark none. */
  unmarkedPrompts?: boolean;
}

export const DEFAULT_TELNET_PORT = 4400;
export const DEFAULT_ENGINE_PORT = 4401;
export const DEFAULT_ROUND_MS = 2000;
const KEPT_CLOSED_CLIENTS = 100;

/** What the engine reports in its hello: the parts of the game's engine the simulator does not have yet. */
export const defaultFeatures: Record<string, FeatureStatus> = {
  inspection: { status: 'implemented' },
  'builder.access': { status: 'implemented' },
  'builder.forge': { status: 'not-ported', detail: 'The local engine shows its Forge read-only.' },
};

export const forgeModes = ['read-only', 'edit', 'configuration'] as const;
export type ForgeMode = (typeof forgeModes)[number];

/**
 * The features that give the engine interface's Forge a mode: read-only by default, the live tables
 * writable, or the tables served as a revisioned prototype configuration.
 */
export function featuresForForge(mode: ForgeMode): Record<string, FeatureStatus> {
  const implemented: FeatureStatus = { status: 'implemented' };
  if (mode === 'read-only') return defaultFeatures;
  return {
    ...defaultFeatures,
    'builder.forge': implemented,
    ...(mode === 'configuration' && { 'builder.forge_config': implemented }),
  };
}

/** The game's media base: the main web site's audio folder, from the shared endpoint configuration. */
function configuredMediaBase(): string {
  const fallback = 'https://varnholt.net/assets/audio/varnholt-v1/';
  try {
    const value = parseJson(readFileSync(new URL('../app-context/endpoints.json', import.meta.url), 'utf8'));
    const site = isJsonObject(value) ? value['mainWebSite'] : undefined;
    return typeof site === 'string' && /^[a-z0-9.-]+$/i.test(site)
      ? `https://${site}/assets/audio/varnholt-v1/`
      : fallback;
  } catch {
    return fallback;
  }
}

function listen(server: TcpServer | Server, port: number, host: string): Promise<number> {
  return new Promise((resolve, reject) => {
    const failed = (error: Error) =>
      reject(new Error(`Could not listen on ${host}:${port}: ${error.message}`));
    server.once('error', failed);
    server.listen(port, host, () => {
      server.off('error', failed);
      resolve((server.address() as AddressInfo).port);
    });
  });
}

function closeServer(server: TcpServer | Server): Promise<void> {
  return new Promise((resolve) => server.close(() => resolve()));
}

/**
 * A running simulator: the telnet game, the engine interface and, when asked, the control
 * endpoint, all over one game world. Tests drive it through this object.
 */
export class Sim {
  readonly game: Game;
  readonly exports: PublishedExports;
  /** How the game answers requests: echoing ids or not, late, refused or never. */
  readonly requests = new RequestRules();
  readonly passes = new LibraryPasses();
  telnetPort = 0;
  enginePort = 0;
  controlPort: number | null = null;
  /** The name of every music or sound file served, in order. */
  readonly mediaServed: string[] = [];
  private readonly connected = new Map<string, SimClient>();
  private readonly listeners = new Set<() => void>();
  private readonly telnetServer: TcpServer;
  private readonly engineServer: Server;
  private controlServer: Server | null = null;
  private readonly sockets = new Set<Socket>();
  private timer: NodeJS.Timeout | null = null;
  private counter = 0;

  constructor(private readonly options: SimOptions) {
    const accounts = options.accounts ?? loadAccounts(options.accountsPath ?? defaultAccountsPath);
    const roundMs = options.roundMs ?? DEFAULT_ROUND_MS;
    this.game = new Game({
      world: options.world ?? varnholtWorld,
      accounts,
      seed: options.seed ?? 1,
      mediaBase: options.mediaBase ?? configuredMediaBase(),
      roundSeconds: Math.max(1, Math.round((roundMs || DEFAULT_ROUND_MS) / 1000)),
    });
    this.game.forge.access = forgeAccess(options.features ?? defaultFeatures);
    // Without a world of its own, the export is the world the game plays, so a new revision carries builders' edits.
    this.exports = new PublishedExports(
      options.exportWorld ?? this.game.world.def,
      (zone) => this.game.zoneSettings(zone).forge,
    );
    this.telnetServer = createTcpServer({ noDelay: true }, (socket) => this.telnetConnected(socket));
    this.engineServer = createEngineServer({
      exports: this.exports,
      passes: this.passes,
      connected: (ws, tcp) => this.engineConnected(ws, tcp),
      media: new MediaFiles(),
      mediaServed: (name) => {
        this.mediaServed.push(name);
        this.notify();
      },
      deployments: this.game.deployments,
    });
    for (const server of [this.telnetServer, this.engineServer]) {
      server.on('connection', (socket: Socket) => {
        this.sockets.add(socket);
        socket.on('close', () => this.sockets.delete(socket));
      });
    }
  }

  async start(): Promise<void> {
    const host = this.options.host ?? '127.0.0.1';
    this.telnetPort = await listen(this.telnetServer, this.options.telnetPort ?? DEFAULT_TELNET_PORT, host);
    this.enginePort = await listen(this.engineServer, this.options.enginePort ?? DEFAULT_ENGINE_PORT, host);
    if (this.options.localMedia) this.game.mediaBase = this.mediaBaseUrl;
    this.game.deployments.serviceUrl = `http://127.0.0.1:${this.enginePort}${OPS_PATH}`;
    if (this.options.controlPort !== undefined) {
      this.controlServer = createControlServer(this);
      this.controlPort = await listen(this.controlServer, this.options.controlPort, host);
    }
    const roundMs = this.options.roundMs ?? DEFAULT_ROUND_MS;
    if (roundMs > 0) this.timer = setInterval(() => this.game.tick(), roundMs);
  }

  get engineUrl(): string {
    return `ws://127.0.0.1:${this.enginePort}${ENGINE_PATH}`;
  }

  /** The simulator's own audio folder, on the engine port. */
  get mediaBaseUrl(): string {
    return `http://127.0.0.1:${this.enginePort}${MEDIA_PATH}`;
  }

  get round(): number {
    return this.game.round;
  }

  characterNames(): string[] {
    return this.game.characterNames();
  }

  private newRecord(kind: 'telnet' | 'engine'): ClientRecord {
    return new ClientRecord(`${kind}-${++this.counter}`, kind, () => this.notify());
  }

  private telnetConnected(socket: Socket): void {
    const record = this.newRecord('telnet');
    const client = new TelnetClient(record.id, socket, {
      game: this.game,
      exports: this.exports,
      passes: this.passes,
      rules: this.requests,
      record,
      closed: () => this.clientClosed(),
      unmarkedPrompts: this.options.unmarkedPrompts ?? false,
    });
    this.connected.set(client.id, client);
    client.start();
    this.notify();
  }

  private engineConnected(ws: WebSocket, tcp: Socket): void {
    const record = this.newRecord('engine');
    const client = new EngineClient(record.id, ws, tcp, {
      game: this.game,
      exports: this.exports,
      passes: this.passes,
      rules: this.requests,
      record,
      capabilities: ['input', 'request', 'event', ...requestMethods()],
      features: this.options.features ?? defaultFeatures,
      closed: () => this.clientClosed(),
    });
    this.connected.set(client.id, client);
    client.start();
    this.notify();
  }

  /**
   * Closed clients stay readable for tests, but only the latest `KEPT_CLOSED_CLIENTS` of them, so
   * that a simulator left running for days does not keep every recording it ever made.
   */
  private clientClosed(): void {
    const closed = [...this.connected.values()].filter((client) => !client.open);
    for (const client of closed.slice(0, Math.max(0, closed.length - KEPT_CLOSED_CLIENTS))) {
      this.connected.delete(client.id);
    }
    this.notify();
  }

  private notify(): void {
    for (const listener of [...this.listeners]) listener();
  }

  /** Called after every change a test may wait for (a client came or went, or sent something). */
  onActivity(listener: () => void): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  /**
   * Resolves once `condition` holds, checking it after every activity. A client's input is told as it is
   * recorded, before the game has worked on it, so the condition is checked once more after that work: a
   * wait on what a command changes would otherwise hang when the client sends nothing after it.
   */
  until(condition: () => boolean): Promise<void> {
    if (condition()) return Promise.resolve();
    return new Promise((resolve) => {
      let met = false;
      const check = (): boolean => {
        if (met || !condition()) return met;
        met = true;
        stop();
        resolve();
        return true;
      };
      const stop = this.onActivity(() => {
        if (!check()) setImmediate(check);
      });
    });
  }

  /** Every client since the start, oldest first, with the ones that left marked closed. */
  clients(): ClientInfo[] {
    return [...this.connected.values()].map(clientInfo);
  }

  /** Resolves once client `id` has sent `line`. */
  received(id: string, line: string): Promise<void> {
    return this.until(() => this.recorded(id).lines.includes(line));
  }

  /** The id of the connected client that plays `name`, once one does. */
  async playing(name: string): Promise<string> {
    const find = () => this.clients().find((client) => client.open && client.character === name)?.id;
    await this.until(() => find() !== undefined);
    return find() as string;
  }

  client(id: string): SimClient {
    const client = this.connected.get(id);
    if (!client) throw new Error(`There is no client ${id}.`);
    return client;
  }

  recorded(id: string): ClientRecording {
    return this.client(id).record.snapshot();
  }

  inject(id: string, injection: Injection): void {
    const client = this.client(id);
    if (!client.open) throw new Error(`Client ${id} is no longer connected.`);
    client.inject(injection);
  }

  misbehave(id: string, mode: MisbehaviourMode, options?: MisbehaviourOptions): Promise<MisbehaviourReport> {
    return misbehave(this.client(id), mode, options);
  }

  /** The game moves a playing character to a room (a teleport trap, a god's hand). */
  transfer(name: string, room: number): void {
    const ch = this.game.findOnline(name);
    const target = this.game.world.room(room);
    if (!ch || !target) throw new Error(`Cannot move ${name} to room ${room}.`);
    transfer(this.game, ch, target);
  }

  /** Runs game rounds at once: fights, buffs, regeneration and resets move on. */
  advance(rounds = 1): void {
    for (let i = 0; i < rounds; i++) this.game.tick();
  }

  async stop(): Promise<void> {
    if (this.timer) clearInterval(this.timer);
    this.timer = null;
    for (const socket of this.sockets) socket.destroy();
    const servers = [
      this.telnetServer,
      this.engineServer,
      ...(this.controlServer ? [this.controlServer] : []),
    ];
    await Promise.all(servers.map(closeServer));
    this.listeners.clear();
  }
}

export async function startSim(options: SimOptions = {}): Promise<Sim> {
  const sim = new Sim(options);
  try {
    await sim.start();
  } catch (error) {
    await sim.stop();
    throw error;
  }
  return sim;
}
