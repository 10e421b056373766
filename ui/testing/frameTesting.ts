/**
 * Test stand-ins for the frame's outside world: sessions whose connections are test pipes, and a password
 * store in memory whose calls can be made to fail.
 */
import { GameSession } from '../session/gameSession';
import { TestPipe } from './gameSessionTesting';
import type { SessionTarget } from '../session/transportTypes';
import type { PasswordStore } from '../shell/app/passwordStore';

const IAC = 255;
const WILL = 251;
const GA = 249;
const ECHO = 1;

/** Makes sessions whose every connect opens a test pipe; `pipe(session)` is the newest pipe of one. */
export class TestSessions {
  readonly created: GameSession[] = [];
  private readonly pipes = new Map<GameSession, TestPipe[]>();

  readonly create = (id: string, target: SessionTarget): GameSession => {
    const session: GameSession = new GameSession(id, target, (_target, handlers) => {
      const pipe = new TestPipe(handlers);
      this.pipes.set(session, [...(this.pipes.get(session) ?? []), pipe]);
      return pipe.transport;
    });
    this.created.push(session);
    return session;
  };

  pipe(session: GameSession): TestPipe {
    const pipe = this.pipes.get(session)?.at(-1);
    if (!pipe) throw new Error(`Session ${session.id} never connected.`);
    return pipe;
  }

  /** Every command line the session sent over all its connections. */
  sent(session: GameSession): string[] {
    return (this.pipes.get(session) ?? []).flatMap((pipe) => pipe.lines());
  }
}

/** The telnet game's login questions, as the simulator asks them. */
export const game = {
  askName(pipe: TestPipe): void {
    pipe.text('By what name do you wish to be known? ');
    pipe.bytes(IAC, GA);
  },
  askPassword(pipe: TestPipe): void {
    pipe.bytes(IAC, WILL, ECHO);
    pipe.text('Password: ');
    pipe.bytes(IAC, GA);
  },
  logIn(pipe: TestPipe, name: string): void {
    pipe.gmcp('Char.Status', { name, class: 'Warrior', level: 6 });
  },
};

type Call = readonly [operation: 'get' | 'set' | 'delete', name: string, target: SessionTarget];

/** A credential store in memory. Entries are kept per lower-cased name and target, as the host keeps them. */
export class MemoryPasswords implements PasswordStore {
  readonly calls: Call[] = [];
  readonly entries = new Map<string, string>();
  /** Operations ("get", "set", "delete:telnet", ...) that reject. */
  readonly failing = new Set<string>();

  private static key(name: string, target: SessionTarget): string {
    return `${name.toLowerCase()}/${target}`;
  }

  private check(operation: Call[0], name: string, target: SessionTarget): Promise<void> {
    this.calls.push([operation, name, target]);
    return this.failing.has(operation) || this.failing.has(`${operation}:${target}`)
      ? Promise.reject('The password store is unavailable.')
      : Promise.resolve();
  }

  async get(name: string, target: SessionTarget): Promise<string | null> {
    await this.check('get', name, target);
    return this.entries.get(MemoryPasswords.key(name, target)) ?? null;
  }

  async set(name: string, target: SessionTarget, password: string): Promise<void> {
    await this.check('set', name, target);
    this.entries.set(MemoryPasswords.key(name, target), password);
  }

  async delete(name: string, target: SessionTarget): Promise<void> {
    await this.check('delete', name, target);
    this.entries.delete(MemoryPasswords.key(name, target));
  }
}
