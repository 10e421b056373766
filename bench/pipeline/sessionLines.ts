/**
 * The game-text pipeline as the client runs it: bytes handed to a telnet `GameSession` the way its
 * transport hands them over, through the codec, the escape-code parser and the line model into
 * `GameSession.lines`, trimming included.
 */
import { GameSession } from '../../ui/session/gameSession';
import type { TransportHandlers } from '../../ui/session/transportTypes';

/** A connected telnet session whose received bytes the caller supplies; what it writes goes to `send`. */
export function benchSession(send: (bytes: Uint8Array) => void = () => undefined): {
  session: GameSession;
  receive: (bytes: Uint8Array) => void;
} {
  let handlers: TransportHandlers | undefined;
  const session = new GameSession('bench', 'telnet', (_target, given) => {
    handlers = given;
    return { send, close: () => undefined };
  });
  session.connect();
  if (handlers === undefined) throw new Error('The session opened no transport.');
  const { open, data } = handlers;
  open();
  return { session, receive: (bytes: Uint8Array) => data(bytes, Date.now()) };
}
