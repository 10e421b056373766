/**
 * The texts collected for one screen-reader announcement, bounded so that a flood of game text is read in
 * seconds: only the newest texts are kept, and the entry says how many earlier ones it leaves out. The game
 * text view still holds every line; the entry only decides what is spoken.
 */

/** An entry reads at most this many texts, the newest. */
export const ANNOUNCED_TEXTS = 20;
/** An entry reads at most about this many characters of them (the newest text is always read, cut to it). */
export const ANNOUNCED_CHARACTERS = 2_000;

/** The sentence that opens an entry which leaves `count` earlier texts out. */
function earlierLinesSentence(count: number): string {
  return count === 1 ? '1 earlier line not read.' : `${count} earlier lines not read.`;
}

/** Collects texts for one entry, keeping only the newest few however many arrive. */
export class AnnouncementBatch {
  private newest: string[] = [];
  private skipped = 0;

  add(text: string): void {
    this.newest.push(text);
    if (this.newest.length > ANNOUNCED_TEXTS) {
      this.newest.shift();
      this.skipped += 1;
    }
  }

  /**
   * The entry for everything added since the last one (texts joined by line breaks, oldest first), and a
   * fresh start. Texts that would take the entry past its characters are left out like older ones.
   */
  take(): string {
    const read: string[] = [];
    let characters = 0;
    let skipped = this.skipped;
    for (let index = this.newest.length - 1; index >= 0; index -= 1) {
      const text = this.newest[index] ?? '';
      if (read.length === 0 && text.length > ANNOUNCED_CHARACTERS) {
        read.push(`${text.slice(0, ANNOUNCED_CHARACTERS)}…`);
        skipped += index;
        break;
      }
      characters += text.length + 1;
      if (characters > ANNOUNCED_CHARACTERS + 1) {
        skipped += index + 1;
        break;
      }
      read.push(text);
    }
    read.reverse();
    this.newest = [];
    this.skipped = 0;
    return (skipped > 0 ? [earlierLinesSentence(skipped), ...read] : read).join('\n');
  }
}
