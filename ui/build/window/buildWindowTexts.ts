/** The Build window's own sentences, kept in one place since tests and the window both read them. */
import type { PrototypeKind } from '../model/prototypeRecord';
import { kindWord } from '../lifecycle/kindWords';

export const LOG_IN_FIRST = 'Log a character in first.';
export const LEAVE_TITLE = 'Leave these unsaved edits?';
export const LEAVE_TEXT = 'Your draft has not been saved. Cancel to keep editing or Save changes first.';
export const LEAVE_CONFIRM = 'Discard edits and continue';
export const RECONNECT_REFRESHING = 'Reconnected. Refreshing saved values; your draft is kept.';
export const RECONNECT_REFRESHED = 'Reconnected. Saved values refreshed; check your draft before saving.';
export const DRAFT_WITHOUT_PERMISSION =
  'Your draft is kept, but this character no longer has permission to save it.';
export const OUTSIDE_BUILD_ZONES = 'That is not in a zone this character may build in.';

export const reconnectToBuild = (name: string): string =>
  `Reconnect and log ${name} in to build. Any unsaved form edits are kept while this panel is open.`;

export const askingWhere = (name: string): string => `Asking the game where ${name} may build…`;

export const noBuildingRights = (name: string): string =>
  `${name} has no building rights. An immortal grants them in the game with: redit grant ${name} <zone>`;

export const refreshFailed = (error: string): string =>
  `Your draft is kept, but saved values could not be refreshed: ${error}`;

export const createQuestion = (kind: PrototypeKind, vnum: number): string =>
  `Create ${kindWord(kind)} #${vnum}?`;

/** A read that failed because the prototype is not there yet, which the builder may then create. */
export const isMissingPrototype = (message: string): boolean =>
  message.toLowerCase().includes('does not exist');

const zoneOwners: Record<PrototypeKind, string> = { room: 'room', mob: 'mob', obj: 'item' };

/** A form's link to a reset line of a zone this character may not build in. */
export const cannotEditResetZone = 'This character cannot edit that reset zone.';

/** A form's link to a prototype in a zone this character may not build in. */
export const cannotEditZone = (kind: PrototypeKind): string =>
  `This character cannot edit that ${zoneOwners[kind]}'s zone.`;
