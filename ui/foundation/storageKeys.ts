/**
 * Every key this client keeps in the browser's local storage, in one place. Keys are bare here; the storage
 * namespace script of the page stores each under "varnholt-new-client:" + key (see `prefixedKey`).
 *
 * Each value is JSON text, except the two one-time flags of the frame settings, which hold the bare text "1".
 * The module that owns a value also owns its defaults and its normalisation on load.
 */

/** The keys with a fixed name. */
export const storageKeys = {
  /** `ClientPrefs`; the defaults when absent. */
  prefs: 'prefs.v1',
  /** `LayoutSettings` of the main window; the defaults when absent. */
  layout: 'layout.v1',
  /** Theme name; "system" when absent. */
  theme: 'theme',
  /** Connection target for new character windows: "direct", "development" or "telnet"; "direct" when absent. */
  target: 'target',
  /** Saved character names, each 2 to 20 ASCII letters, unique ignoring case; empty when absent. */
  characterNames: 'characters.names.v1',
  /** Whether the room-map pop-out stays on top; true when absent. */
  roomMapPinned: 'room-map.pinned.v1',
  /** Whether opening or raising the map pop-out leaves the focus where it is; true when absent. */
  mapKeepGameFocused: 'map.keep-game-focused.v1',
  /** Map zoom, 0.75 to 2.5; 1 when absent. */
  mapZoom: 'map.zoom.v1',
  /** Whether the map shows the builders' private world data; false when absent. */
  mapShowHiddenCodex: 'map.show-hidden-codex.v1',
  /** `FramesSettings`; the defaults when absent. */
  frames: 'frames.v1',
  /** Text "1" once the one-time change of the frame settings' buff timers was made. */
  framesBuffTimersDefault: 'frames.buff-timers-default.v1',
  /** Text "1" once the one-time addition to the frame settings was made. */
  framesAidDefault: 'frames.aid-default.v1',
  /** `ProfilesStore`; the starter store when absent. */
  profiles: 'profiles.v1',
  /** An earlier automation store: read once when "profiles.v1" is absent, never written. */
  automation: 'automation.v1',
} as const;

export type FixedStorageKey = (typeof storageKeys)[keyof typeof storageKeys];

/** The kinds of pop-out whose game text size is kept separately. */
export type PopoutSizeKind = 'pane' | 'chat' | 'frames' | 'guide' | 'map' | 'room-map';

/** The tool windows, each keeping its own position and size. */
export type ToolWindowId =
  | 'test-companions'
  | 'builder-access'
  | 'builder'
  | 'review-desk'
  | 'forge-history'
  | 'player-editor'
  | 'frame-settings'
  | 'map'
  | 'profiles'
  | 'library'
  | 'settings'
  | 'account';

/** Outer position and size of a desktop pop-out {x, y, width, height}, in physical pixels. */
export const popoutGeometryKey = (popoutKey: string) => `popout.geometry.${popoutKey}` as const;

/** Game text size of one kind of pop-out, in pixels; the preferences' text size when absent. */
export const popoutSizeKey = (kind: PopoutSizeKind) => `popout.size.${kind}` as const;

/** Position and size of a tool window {x, y, width, height?}, in page pixels. */
export const toolWindowGeometryKey = (id: ToolWindowId) => `tool-window.geometry.${id}` as const;

/** The last boss chosen at the Review Desk by a reviewer, optionally for one zone. */
export const reviewDeskBossKey = (reviewer: string, zone?: string) =>
  zone === undefined
    ? (`review-desk.boss.${reviewer}` as const)
    : (`review-desk.boss.${reviewer}.zone.${zone}` as const);

/** The unfinished draft of new named Mythic gear, per game address (or window id), character and vnum. */
export const newMythicDraftKey = (gameOrWindow: string, character: string, vnum: number) =>
  `review.new-mythic:${gameOrWindow}:${character}:${vnum}` as const;

/** Any key the client uses. Storage helpers accept only these, so every stored value is catalogued here. */
export type StorageKey =
  | FixedStorageKey
  | ReturnType<typeof popoutGeometryKey>
  | ReturnType<typeof popoutSizeKey>
  | ReturnType<typeof toolWindowGeometryKey>
  | ReturnType<typeof reviewDeskBossKey>
  | ReturnType<typeof newMythicDraftKey>;

/** The prefix the page's storage namespace puts in front of every key. */
export const storagePrefix = 'varnholt-new-client:';

/**
 * The key as it is stored, and as another window's storage-change event carries it: the namespace script
 * prefixes keys on reading and writing, but the event reports the stored key.
 */
export const prefixedKey = (key: StorageKey) => `${storagePrefix}${key}`;
