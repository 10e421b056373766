/**
 * What the main application does with a builder's typed edit commands and reference clicks: which of them
 * the client's own editors serve (the rest go to the game as they are, or stay unclickable), the Build
 * window's request, the key that gives each new request a fresh window, and where the window starts.
 */
import type { ViewStart } from '../../build/window/buildViews';
import {
  isZoneCommandRequest,
  matchBuildCommand,
  referenceRequest,
  type BuildCommand,
  type PrototypeTarget,
  type TypingCharacter,
  type ViewRequest,
} from '../../build/commands/buildCommands';
import type { StagedProposal } from '../../build/review/reviewPage';
import type { PrototypeKind } from '../../session/builder/prototypeRequests';
import type { GameRecord, SessionData } from '../../session/sessionData';

/** The player editor's request: the implementor's window that asks, and the character to edit. */
export interface PlayerRequest {
  readonly who: string;
  readonly name: string;
}

/**
 * What the Build window was opened for: one prototype, or one view; nothing for the toolbar's "Build". A
 * player request opens the player editor instead.
 */
export type BuildRequest =
  | {
      readonly target: PrototypeTarget;
      readonly proposal?: StagedProposal;
      readonly view?: undefined;
      readonly player?: undefined;
    }
  | { readonly view: ViewRequest; readonly target?: undefined; readonly player?: undefined }
  | { readonly player: PlayerRequest; readonly target?: undefined; readonly view?: undefined };

/**
 * The request the client's editors serve for a build command, or null when the command is not theirs: a
 * prototype, the list of a kind, a help topic, a script, an assembly recipe, Zone commands, or a player for
 * the player editor.
 */
export function servedBuildRequest(command: BuildCommand | null): BuildRequest | null {
  if (command === null) return null;
  if (command.open === 'player') return { player: { who: command.who, name: command.name } };
  if (command.open === 'prototype') return { target: command.target };
  return { view: command.view };
}

/**
 * The Build window's key for a request: the same request keeps the window as it is (with its draft), a
 * different one starts a new window.
 */
export function buildWindowKey(request: BuildRequest | null): string {
  if (request === null) return 'build';
  if (request.target) {
    const { who, kind, vnum } = request.target;
    const proposal = request.proposal ? `:${request.proposal.proposalId}` : '';
    return `build:${who}:${kind}:${vnum}${proposal}`;
  }
  if (request.player) return `player:${request.player.who}:${request.player.name.toLowerCase()}`;
  const { who, kind, ...rest } = request.view;
  const view = Object.values(rest).some((value) => value !== undefined) ? `:${JSON.stringify(rest)}` : '';
  return `build:${who}:${kind ?? ''}${view}`;
}

/** What the Build window starts with: a character, a prototype or a kind, and a view. */
export interface BuildWindowStart extends ViewStart {
  readonly startId?: string;
  readonly target?: PrototypeTarget;
  readonly proposal?: StagedProposal;
  readonly initialKind?: PrototypeKind;
}

/**
 * Where the Build window starts: on the request's character, else the focused one when it builds, else
 * the window's own choice (the first builder); on the request's prototype or kind.
 */
export function buildWindowStart(
  request: BuildRequest | null,
  builderIds: readonly string[],
  focusId: string | null,
): BuildWindowStart {
  const asked = request?.target?.who ?? request?.view?.who;
  const startId = [asked, focusId].find((id) => id != null && builderIds.includes(id)) ?? undefined;
  const view = request?.view;
  return {
    ...(startId !== undefined && { startId }),
    ...(request?.target && { target: request.target }),
    ...(request?.target && request.proposal && { proposal: request.proposal }),
    ...(view?.kind !== undefined && { initialKind: view.kind }),
    ...(view && viewStart(view)),
  };
}

/** The view a request opens the window on: a help topic, a script, a recipe, or Zone commands. */
function viewStart(view: ViewRequest): ViewStart {
  if (view.help !== undefined) return { initialHelp: view.help };
  if (view.script !== undefined) return { initialScript: view.script };
  if (view.assembly !== undefined) return { initialAssembly: view.assembly };
  if (!isZoneCommandRequest(view)) return {};
  const { room = null, zone, line } = view;
  return { zoneCommands: { room, ...(zone !== undefined && { zone }), ...(line !== undefined && { line }) } };
}

/** The character's game status carries the builder flag. */
export const isBuilder = (data: Pick<SessionData, 'status'>): boolean => data.status?.builder === true;

const wholeNumber = (record: GameRecord | null, field: string): number | null => {
  const value = record?.[field];
  return typeof value === 'number' && Number.isSafeInteger(value) && value >= 0 ? value : null;
};

/**
 * The windows whose character builds, in their order. A window that was building (`building`) keeps its
 * place while it logs in again and the game has not yet said who plays there, so that an open draft waits
 * for its character rather than passing to another.
 */
export function builderIds(
  sessions: readonly { readonly id: string; readonly data: Pick<SessionData, 'status'> }[],
  building: ReadonlySet<string>,
): string[] {
  return sessions
    .filter(({ id, data }) => isBuilder(data) || (data.status === null && building.has(id)))
    .map(({ id }) => id);
}

/** The character typing into a session, as the build commands read it. */
export function typingCharacter(who: string, data: Pick<SessionData, 'status' | 'room'>): TypingCharacter {
  return {
    who,
    builder: isBuilder(data),
    level: wholeNumber(data.status, 'level') ?? 0,
    room: wholeNumber(data.room, 'num'),
    zone: wholeNumber(data.room, 'zone'),
  };
}

/** A session as the interceptor reads it. */
export interface TypingSession {
  readonly id: string;
  readonly data: Pick<SessionData, 'status' | 'room'>;
}

/**
 * The command interceptor of a session: with build mode on, a builder's edit command that the client's
 * editors serve opens them (`open`) and is taken from the game; everything else goes on to the game.
 */
export function buildCommandInterceptor(
  session: TypingSession,
  buildMode: () => boolean,
  open: (request: BuildRequest) => void,
): (text: string) => boolean {
  return (text) => {
    const request = servedBuildRequest(
      matchBuildCommand(text, buildMode(), typingCharacter(session.id, session.data)),
    );
    if (request === null) return false;
    open(request);
    return true;
  };
}

/** The request a reference click in a session's game text stands for, or null when it opens nothing. */
export function referenceBuildRequest(
  who: string,
  kind: string,
  vnum: number,
  raw: string,
): BuildRequest | null {
  return servedBuildRequest(referenceRequest(who, kind, vnum, kind === 'player' ? raw : undefined));
}
