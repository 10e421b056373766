/**
 * The main window's record of its pop-outs: which are open, and for each the layout key it was opened
 * under, which is what the next start reopens. A pop-out's closing and a character's closing remove exactly
 * that key, so a slot never keeps popping out characters that were never popped out.
 */
import { Listeners } from '../../common/listeners';
import type { ReopenedPopout } from '../layout';
import type { PopoutKey } from './popouts';
import { popoutChoices } from '../popouts/openPopout';

export const popoutTexts = {
  blocked:
    'Your browser blocked the extra window. Allow pop-ups for this site, or keep using the docked panel.',
  failed: 'The extra window could not be opened. Keep using the docked panel.',
} as const;

export interface PopoutWindowsOptions {
  /** Opens or raises the pop-out; false when it could not. */
  readonly open: (key: string, title: string) => Promise<boolean>;
  readonly banner: (text: string) => void;
  /** The layout's pop-outs to reopen, as they are now. */
  readonly reopened: () => readonly ReopenedPopout[];
  /** Stores the layout's pop-outs to reopen. */
  readonly setReopened: (popouts: readonly ReopenedPopout[]) => void;
  /** Told of every pop-out that opened, for the views it replaces. */
  readonly onOpened?: (key: string) => void;
}

/** The layout key of the character window in grid slot `slot` (counting from 1). */
export const slotKey = (slot: number) => `slot:${slot}` as ReopenedPopout;

export class PopoutWindows {
  private keys: ReadonlySet<string> = new Set();
  /** Per open pop-out key, the layout key it was opened under. */
  private readonly layoutKeys = new Map<string, ReopenedPopout>();
  private readonly changes = new Listeners<[]>();

  constructor(private readonly options: PopoutWindowsOptions) {}

  /** The keys of the open pop-outs ("chat", "pane:s1", …); replaced on every change. */
  get open(): ReadonlySet<PopoutKey> {
    return this.keys as ReadonlySet<PopoutKey>;
  }

  onChange(listener: () => void): () => void {
    return this.changes.add(listener);
  }

  /** Opens or raises a pop-out; a failure becomes a notice and changes nothing. */
  async openWindow(key: string, title: string, layoutKey: ReopenedPopout): Promise<void> {
    let opened: boolean;
    try {
      opened = await this.options.open(key, title);
    } catch {
      this.options.banner(popoutTexts.failed);
      return;
    }
    if (!opened) {
      this.options.banner(popoutTexts.blocked);
      return;
    }
    this.layoutKeys.set(key, layoutKey);
    this.setKeys(new Set([...this.keys, key]));
    const reopened = this.options.reopened();
    if (!reopened.includes(layoutKey)) this.options.setReopened([...reopened, layoutKey]);
    this.options.onOpened?.(key);
  }

  /** Brings an open pop-out to the front; a failure changes nothing. */
  async raise(key: PopoutKey): Promise<void> {
    if (!this.keys.has(key)) return;
    await this.options.open(key, '').catch(() => false);
  }

  /** Reopens the fixed pop-outs the layout lists, in their usual order. */
  async reopenFixed(): Promise<void> {
    const listed = this.options.reopened();
    for (const { key, title } of popoutChoices) {
      if (listed.includes(key)) await this.openWindow(key, title, key);
    }
  }

  /** A pop-out said it closed: it leaves the open set and the layout forgets the key it was opened with. */
  closed(key: string): void {
    const layoutKey = this.layoutKeys.get(key) ?? popoutChoices.find((choice) => choice.key === key)?.key;
    this.forget(key, layoutKey);
  }

  /**
   * A character window closed: its pop-out (open or not) is no longer to be reopened. Without a pop-out
   * open, the key of the slot it held goes, so the next character in that slot opens in the grid.
   */
  characterClosed(id: string, slot: number): void {
    const key = `pane:${id}`;
    this.forget(key, this.layoutKeys.get(key) ?? slotKey(slot));
  }

  private forget(key: string, layoutKey: ReopenedPopout | undefined): void {
    this.layoutKeys.delete(key);
    if (this.keys.has(key)) this.setKeys(new Set([...this.keys].filter((open) => open !== key)));
    const reopened = this.options.reopened();
    if (layoutKey !== undefined && reopened.includes(layoutKey))
      this.options.setReopened(reopened.filter((entry) => entry !== layoutKey));
  }

  private setKeys(keys: ReadonlySet<string>): void {
    this.keys = keys;
    this.changes.emit();
  }
}
