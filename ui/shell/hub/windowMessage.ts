/**
 * The messages the windows of one client exchange over their broadcast channel. The main window's hub
 * streams its state to the pop-outs; the pop-outs send the user's actions back. Every message is plain
 * data (the platform copies it) whose field `t` names its kind.
 *
 * A channel is shared by every window of the family, so each window also hears what the other pop-outs
 * post. The readers below keep only the kinds meant for the reading side and drop anything malformed:
 * a message from an older page or a stray tab must not reach a session.
 */
import type { PartialLine } from '../../session/ansiParser';
import type { GameLine } from '../../session/gameLine';
import type { ProgressEvent } from '../../session/gameSessionGmcp';
import type { SessionData } from '../../session/sessionData';

/** What every pop-out needs to know of the main window besides the sessions themselves. */
export interface HubState {
  /** Character window ids in list order. */
  readonly sessionIds: readonly string[];
  readonly masterId: string | null;
  readonly focusId: string | null;
  /** The party and enemy frame settings, as the main window keeps them. */
  readonly frames: unknown;
  /** Lower-cased character name to whether its autopilot is on. */
  readonly auto: Readonly<Record<string, boolean>>;
  /** The windows whose character's profiles, Everyone's included, have an autopilot rule switched on. */
  readonly autopilotRules: readonly string[];
}

/** The lines a snapshot carries at most; later lines travel as they arrive. */
export const snapshotLines = 1_500;

export type HubMessage =
  | { readonly t: 'state'; readonly state: HubState }
  | {
      readonly t: 'snap';
      readonly id: string;
      readonly data: SessionData;
      readonly lines: readonly GameLine[];
      readonly partial: PartialLine;
      readonly gameApiUrl: string | null;
      readonly worldMapEditor: boolean;
      /** The pop-out whose hello asked for it; absent when every pop-out needs it (a new window). */
      readonly to?: string;
    }
  | { readonly t: 'chat-snap'; readonly entries: readonly unknown[]; readonly to?: string }
  | { readonly t: 'lines'; readonly id: string; readonly lines: readonly GameLine[] }
  | { readonly t: 'partial'; readonly id: string; readonly line: PartialLine }
  | { readonly t: 'data'; readonly id: string; readonly data: SessionData }
  | { readonly t: 'channel'; readonly id: string; readonly line: unknown }
  | { readonly t: 'combat'; readonly id: string; readonly event: unknown; readonly receivedAt: number }
  | { readonly t: 'progress'; readonly id: string; readonly event: ProgressEvent }
  | { readonly t: 'map-changed'; readonly id: string; readonly data: unknown }
  | { readonly t: 'chat'; readonly entry: unknown }
  | {
      readonly t: 'world-map-response';
      readonly id: string;
      readonly requestId: string;
      readonly data?: unknown;
      readonly error?: string;
    }
  | {
      readonly t: 'route-alias-response';
      readonly requestId: string;
      readonly profileName?: string;
      readonly error?: string;
    }
  | { readonly t: 'bye' };

/** The kinds of `HubMessage` that concern one character window. */
export type SessionMessage = Extract<HubMessage, { readonly id: string }>;

export type GuideLinkView = 'map' | 'library' | 'profiles' | 'settings';

export type PopoutMessage =
  /** `from` names the pop-out, so the snapshots it asks for reach it alone. */
  | { readonly t: 'hello'; readonly from: string }
  | { readonly t: 'send'; readonly id: string; readonly line: string; readonly typed: boolean }
  | { readonly t: 'send-lines'; readonly id: string; readonly lines: readonly string[] }
  | { readonly t: 'connect' | 'disconnect'; readonly id: string }
  | {
      readonly t: 'world-map-request';
      readonly id: string;
      readonly requestId: string;
      readonly method: string;
      readonly params: Readonly<Record<string, unknown>>;
    }
  | {
      readonly t: 'save-route-alias';
      readonly requestId: string;
      readonly id: string;
      readonly name: string;
      readonly commands: readonly string[];
    }
  | { readonly t: 'master' | 'focus' | 'reconnect' | 'close-character'; readonly id: string }
  | { readonly t: 'frames'; readonly frames: unknown }
  | { readonly t: 'hide-chat' | 'quit-client' }
  | { readonly t: 'map-walk'; readonly id: string; readonly from: number; readonly to: number }
  | { readonly t: 'auto'; readonly name: string; readonly on: boolean }
  | {
      readonly t: 'open-guide-link';
      readonly view: GuideLinkView;
      readonly zone?: number;
      readonly character?: string;
    }
  /** `key` is the pop-out key the window was opened with ("chat", "pane:s2"). */
  | { readonly t: 'closed'; readonly key: string }
  | {
      readonly t: 'replace-character';
      readonly id: string;
      readonly name?: string;
      readonly offerSave: boolean;
    };

type Fields = Readonly<Record<string, unknown>>;

const isRecord = (value: unknown): value is Fields =>
  typeof value === 'object' && value !== null && !Array.isArray(value);
const isText = (value: unknown): value is string => typeof value === 'string';
const isOptionalText = (value: unknown) => value === undefined || isText(value);
const isBoolean = (value: unknown): value is boolean => typeof value === 'boolean';
const isNumber = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value);
const isTextList = (value: unknown) => Array.isArray(value) && value.every(isText);
const isOptionalNumber = (value: unknown) => value === undefined || isNumber(value);

function isHubState(value: unknown): boolean {
  if (!isRecord(value) || !isTextList(value.sessionIds) || !isRecord(value.auto)) return false;
  if (!isTextList(value.autopilotRules)) return false;
  const { masterId, focusId } = value;
  return (masterId === null || isText(masterId)) && (focusId === null || isText(focusId));
}

const isSessionData = (value: unknown) => isRecord(value) && isText(value.state);
const isPartial = (value: unknown) => isRecord(value) && isText(value.text) && Array.isArray(value.runs);

/**
 * The shape each kind must have. Lines are checked as a list only: their contents come from the main
 * window of the same page and checking every run would cost more than the stream itself.
 */
const hubShapes: Readonly<Record<HubMessage['t'], (m: Fields) => boolean>> = {
  state: (m) => isHubState(m.state),
  snap: (m) =>
    isText(m.id) &&
    isSessionData(m.data) &&
    Array.isArray(m.lines) &&
    isPartial(m.partial) &&
    (m.gameApiUrl === null || isText(m.gameApiUrl)) &&
    isBoolean(m.worldMapEditor) &&
    isOptionalText(m.to),
  'chat-snap': (m) => Array.isArray(m.entries) && isOptionalText(m.to),
  lines: (m) => isText(m.id) && Array.isArray(m.lines),
  partial: (m) => isText(m.id) && isPartial(m.line),
  data: (m) => isText(m.id) && isSessionData(m.data),
  channel: (m) => isText(m.id) && 'line' in m,
  combat: (m) => isText(m.id) && 'event' in m && isNumber(m.receivedAt),
  progress: (m) => isText(m.id) && isRecord(m.event),
  'map-changed': (m) => isText(m.id),
  chat: (m) => 'entry' in m,
  'world-map-response': (m) => isText(m.id) && isText(m.requestId) && isOptionalText(m.error),
  'route-alias-response': (m) =>
    isText(m.requestId) && isOptionalText(m.profileName) && isOptionalText(m.error),
  bye: () => true,
};

const withId = (m: Fields) => isText(m.id);

const popoutShapes: Readonly<Record<PopoutMessage['t'], (m: Fields) => boolean>> = {
  hello: (m) => isText(m.from),
  send: (m) => isText(m.id) && isText(m.line) && isBoolean(m.typed),
  'send-lines': (m) => isText(m.id) && isTextList(m.lines),
  connect: withId,
  disconnect: withId,
  'world-map-request': (m) => isText(m.id) && isText(m.requestId) && isText(m.method) && isRecord(m.params),
  'save-route-alias': (m) => isText(m.requestId) && isText(m.id) && isText(m.name) && isTextList(m.commands),
  master: withId,
  focus: withId,
  reconnect: withId,
  'close-character': withId,
  frames: (m) => 'frames' in m,
  'hide-chat': () => true,
  'quit-client': () => true,
  'map-walk': (m) => isText(m.id) && isNumber(m.from) && isNumber(m.to),
  auto: (m) => isText(m.name) && isBoolean(m.on),
  'open-guide-link': (m) =>
    (m.view === 'map' || m.view === 'library' || m.view === 'profiles' || m.view === 'settings') &&
    isOptionalNumber(m.zone) &&
    isOptionalText(m.character),
  closed: (m) => isText(m.key),
  'replace-character': (m) => isText(m.id) && isOptionalText(m.name) && isBoolean(m.offerSave),
};

function readAs<Message>(shapes: Readonly<Record<string, (m: Fields) => boolean>>, value: unknown) {
  if (!isRecord(value) || !isText(value.t) || !Object.hasOwn(shapes, value.t)) return null;
  return shapes[value.t](value) ? (value as Message) : null;
}

/** A message from the main window, or null for anything else (another pop-out's message, malformed data). */
export function readHubMessage(value: unknown): HubMessage | null {
  return readAs<HubMessage>(hubShapes, value);
}

/** A message from a pop-out, or null for anything else. */
export function readPopoutMessage(value: unknown): PopoutMessage | null {
  return readAs<PopoutMessage>(popoutShapes, value);
}
