/**
 * The command lines keyboard focus moves between: each character window's own, and the shared box that
 * serves every window in single-input mode.
 */
import { windowById, type CharacterWindows } from './characterWindows';

export class CommandLines {
  /** Per window id, the command line its pane registered. */
  private readonly lines = new Map<string, HTMLElement>();
  private sharedBox: HTMLElement | null = null;

  /** `singleInput` says whether the shared box serves every window now. */
  constructor(
    private readonly windows: CharacterWindows,
    private readonly singleInput: () => boolean,
  ) {}

  /** A pane hands over its command line (null when it goes away). */
  register(id: string, element: HTMLElement | null): void {
    if (element) this.lines.set(id, element);
    else this.lines.delete(id);
  }

  registerSharedBox(element: HTMLElement | null): void {
    this.sharedBox = element;
  }

  /** Forgets the command line of a window that closed. */
  forget(id: string): void {
    this.lines.delete(id);
  }

  /**
   * Where typing goes when no field has the focus: the shared box, else the command line of the focused
   * window, the master or the first window that has one, which then becomes the focused window.
   */
  typingTarget(): HTMLElement | null {
    if (this.singleInput()) return this.sharedBox;
    const { state } = this.windows;
    const candidates = [
      windowById(state, state.focusId),
      windowById(state, state.masterId),
      ...state.windows,
    ];
    const chosen = candidates.find((window) => window !== undefined && this.lines.has(window.id));
    if (!chosen) return null;
    this.windows.focus(chosen.id);
    return this.lines.get(chosen.id) ?? null;
  }

  /** Puts the keyboard focus into the window's command line, or into the shared box in single-input mode. */
  focus(id: string | null): void {
    const element = this.singleInput() ? this.sharedBox : id === null ? undefined : this.lines.get(id);
    element?.focus();
  }
}
