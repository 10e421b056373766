/**
 * Every window of the client loads the same page; the fragment of its address says what the window is.
 * No fragment, or one not listed here, makes the main window.
 */
export type PopoutKind = 'chat' | 'frames' | 'guide' | 'map' | 'room-map' | 'operations' | `pane:${string}`;

const fixedKinds: ReadonlySet<string> = new Set(['chat', 'frames', 'guide', 'map', 'room-map', 'operations']);

/**
 * The kind of window an address fragment (with or without its leading "#") names, or null for the main
 * window. The comparison is exact and case-sensitive; the session id after "pane=" is kept as it is.
 */
export function popoutKindOf(fragment: string): PopoutKind | null {
  const name = fragment.startsWith('#') ? fragment.slice(1) : fragment;
  if (fixedKinds.has(name)) return name as PopoutKind;
  if (name.startsWith('pane=')) return `pane:${name.slice('pane='.length)}`;
  return null;
}

/** The kind of this window, or null for the main window. */
export function currentPopoutKind(): PopoutKind | null {
  return popoutKindOf(window.location.hash);
}
