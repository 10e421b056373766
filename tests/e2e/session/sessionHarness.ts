/**
 * Runs the client's game session in Node against the simulator: the host's script interface is the
 * TCP stand-in, the page's WebSocket is the `ws` package's, and the engine addresses point at the
 * simulator's engine interface. The session modules are loaded after that is arranged, because the
 * client decides once, on load, whether it runs in the desktop app and where the engine is.
 */
import { vi } from 'vitest';
import { WebSocket } from 'ws';
import { startSim, type Sim, type SimOptions } from '../../../sim/sim';
import type { GameLine } from '../../../ui/session/gameLine';
import type { GameSession } from '../../../ui/session/gameSession';
import { HostBridgeStandIn } from './hostBridgeStandIn';

export interface SessionWorld {
  readonly sim: Sim;
  readonly bridge: HostBridgeStandIn;
  newSession(target: 'telnet' | 'direct'): GameSession;
  stop(): Promise<void>;
}

/** A simulator with the client's session modules pointed at it; `options` such as the engine's features. */
export async function startSessionWorld(options: SimOptions = {}): Promise<SessionWorld> {
  const sim = await startSim({ ...options, telnetPort: 0, enginePort: 0, roundMs: 0 });
  const bridge = new HostBridgeStandIn(sim.telnetPort);
  vi.stubGlobal('window', { __VARNHOLT_HOST__: bridge });
  vi.stubGlobal('WebSocket', WebSocket);
  vi.stubEnv('VITE_ENGINE_URL', sim.engineUrl);
  vi.resetModules();
  const { GameSession } = await import('../../../ui/session/gameSession');
  const sessions: GameSession[] = [];
  let counter = 0;
  return {
    sim,
    bridge,
    newSession: (target) => {
      const session = new GameSession(`s${++counter}`, target);
      sessions.push(session);
      return session;
    },
    stop: async () => {
      for (const session of sessions) session.disconnect();
      bridge.closeAll();
      await sim.stop();
      vi.unstubAllGlobals();
      vi.unstubAllEnvs();
    },
  };
}

/** Resolves once `check` holds, looking again after every change of the session. */
export function until(session: GameSession, check: () => boolean): Promise<void> {
  if (check()) return Promise.resolve();
  return new Promise((resolve) => {
    const stops: (() => void)[] = [];
    const look = () => {
      if (!check()) return;
      for (const stop of stops) stop();
      resolve();
    };
    stops.push(
      session.onData(look),
      session.onLines(look),
      session.onPartial(look),
      session.onGmcp(look),
      session.onChannel(look),
      session.onCombat(look),
      session.onProgress(look),
    );
  });
}

/** True once a complete line holds `text`. */
export function hasLine(session: GameSession, text: string): boolean {
  return session.lines.slice().some((line) => line.text.includes(text));
}

/**
 * Resolves once the simulator has read every byte the client wrote over telnet. A game that closes a
 * socket with unread bytes in it resets the connection instead of ending it in order.
 */
export function telnetSettled(world: SessionWorld): Promise<void> {
  const { sim, bridge } = world;
  const received = () =>
    sim
      .clients()
      .filter((client) => client.kind === 'telnet')
      .reduce((sum, client) => sum + sim.client(client.id).record.receivedBytes, 0);
  return sim.until(() => received() === bridge.bytesSent);
}

/**
 * Counts the bytes the bridge hands to the page over telnet from now on and the page has handled. The page
 * works through what it is handed a slice at a time, so a count of what was handed alone runs ahead: a
 * command sent then would break off the line whose end is still waiting.
 */
export function countTelnetBytes(world: SessionWorld): () => number {
  let received = 0;
  void world.bridge.listen('net-data', (payload) => {
    received += (payload as { bytes: unknown[] }).bytes.length;
  });
  return () => received - world.bridge.bytesUnhandled;
}

/** Resolves once `check` holds, for what no session listener reports; looks every few milliseconds. */
export async function polled(check: () => boolean): Promise<void> {
  while (!check()) await new Promise((resolve) => setTimeout(resolve, 5));
}

/** The newest client of the simulator. */
export function newestClient(sim: Sim): string {
  const clients = sim.clients();
  return clients[clients.length - 1].id;
}

/**
 * Connects and logs a character in through the session's own calls, as the login automation does:
 * the name at the name question, the password at the password prompt.
 */
export async function logIn(session: GameSession, name: string, password: string): Promise<void> {
  session.connect();
  await until(session, () => hasLine(session, 'By what name do you wish to be known?'));
  session.sendLoginName(name);
  await until(session, () => session.data.passwordPrompt);
  session.send(password);
  // The game's status and room can come in a message before the prompt that ends the password question.
  await until(
    session,
    () => session.data.status !== null && session.data.room !== null && !session.data.passwordPrompt,
  );
}

/** A new session of `target` with the character logged in, and the simulator's id of its client. */
export async function playing(
  world: SessionWorld,
  target: 'telnet' | 'direct',
  name: string,
  password: string,
): Promise<{ session: GameSession; client: string }> {
  const session = world.newSession(target);
  await logIn(session, name, password);
  return { session, client: newestClient(world.sim) };
}

/**
 * The bytes of game text the simulator's flood sent for these lines (received in order, from the first):
 * each line's text with the colour codes around it, which vary with the line's number, and its line end
 * (`lineEndBytes`: 2 over telnet, 1 over the engine interface).
 */
export function floodTextBytes(lines: readonly GameLine[], lineEndBytes: number): number {
  const digits = (n: number) => String(n).length;
  const codes = (i: number) =>
    7 +
    3 * 4 +
    8 +
    digits(16 + (i % 216)) +
    10 +
    digits((i * 37) % 256) +
    digits((i * 91) % 256) +
    digits((i * 53) % 256);
  return lines.reduce((sum, line, i) => sum + line.text.length + codes(i) + lineEndBytes, 0);
}

/**
 * Sends "look" and waits for the room's title to come back after it. The game answers in order, so
 * everything it sent before has arrived by then.
 */
export async function look(session: GameSession): Promise<void> {
  const title = session.data.room?.name;
  if (typeof title !== 'string') throw new Error('The session knows no room to look at.');
  const start = session.lines.length;
  session.send('look');
  await until(session, () => session.lines.slice(start + 1).some((line) => line.text === title));
}
