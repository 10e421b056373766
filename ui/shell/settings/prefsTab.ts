import type { ClientPrefs } from '../../foundation/prefs';

/** What a tab that edits preferences is given: the current record and the main window's `setPrefs`. */
export interface PrefsTabProps {
  readonly prefs: ClientPrefs;
  readonly onPrefs: (prefs: ClientPrefs) => void;
}
