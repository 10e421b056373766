/** The sections of the Settings dialog, in the order of its tab row. */
export const settingsTabs = [
  ['general', 'General'],
  ['audio', 'Music & sounds'],
  ['display', 'Display'],
  ['accessibility', 'Accessibility'],
  ['windows', 'Windows'],
  ['frames', 'Frame settings'],
  ['automation', 'Automation'],
  ['sync', 'Account sync & backup'],
  ['builder', 'Builder'],
  ['about', "What's new"],
] as const;

export type SettingsTab = (typeof settingsTabs)[number][0];

/**
 * The tab a key press on the tab at `index` selects: Left or Up the previous, Right or Down the next (both
 * wrapping around), Home the first, End the last; undefined for any other key.
 */
export function tabIndexAfterKey(
  index: number,
  key: string,
  count: number = settingsTabs.length,
): number | undefined {
  switch (key) {
    case 'ArrowLeft':
    case 'ArrowUp':
      return (index - 1 + count) % count;
    case 'ArrowRight':
    case 'ArrowDown':
      return (index + 1) % count;
    case 'Home':
      return 0;
    case 'End':
      return count - 1;
    default:
      return undefined;
  }
}
