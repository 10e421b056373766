import type { JsonValue } from '../json';
import type { InspectionMark } from './inspection';

export type Transport = 'telnet' | 'engine';

/**
 * How one connection shows the game. The game writes text, prompts and GMCP packages; each
 * transport encodes them its own way (telnet bytes with GA/EOR and ECHO, or engine JSON frames).
 */
export interface Terminal {
  readonly transport: Transport;
  /** The client takes GMCP packages (telnet: it agreed to the option; the engine interface always). */
  readonly gmcpEnabled: boolean;
  /** Game text; lines end in "\n". May carry SGR colours and the game's OSC codes. */
  text(text: string): void;
  /** One whole line the client may offer to inspect, pointing at `mark`. */
  markedLine(line: string, mark: InspectionMark): void;
  /** A prompt the player answers. A password prompt turns the client's local echo off. */
  prompt(text: string, password: boolean): void;
  /** The password line arrived: the client echoes again. */
  passwordTaken(): void;
  gmcp(pkg: string, data?: JsonValue): void;
  /** Closes the connection once everything written so far is out. */
  close(): void;
}
