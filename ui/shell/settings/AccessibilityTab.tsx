import { playTone } from '../../media/tones';
import { alertVolumeOf, quietCombatOn, screenReaderOn } from '../../foundation/prefs';
import { CheckRow, FontSizeRow, Hint, SettingsGroup } from './settingsControls';
import type { PrefsTabProps } from './prefsTab';

export function AccessibilityTab({ prefs, onPrefs }: PrefsTabProps) {
  const screenReader = screenReaderOn(prefs);
  const volume = alertVolumeOf(prefs);
  return (
    <>
      <SettingsGroup title="Text and screen reader">
        <FontSizeRow value={prefs.fontSize} onChange={(fontSize) => onPrefs({ ...prefs, fontSize })} />
        <Hint>Sets the size of game output, the command box and chat.</Hint>
        <CheckRow
          label="Use screen reader play mode"
          checked={screenReader}
          onChange={(on) => onPrefs({ ...prefs, screenReader: on })}
        />
        <Hint>
          One character and one command box show at a time; the &quot;Play as&quot; buttons switch between
          characters. New game text and incoming tells are announced. From the command box, Shift+Tab then
          Enter reads the character&apos;s room, exits and health.
        </Hint>
        <CheckRow
          label="Quieter combat speech"
          checked={quietCombatOn(prefs)}
          disabled={!screenReader}
          onChange={(quietCombat) => onPrefs({ ...prefs, quietCombat })}
        />
        <Hint>Routine weapon hits and misses are not spoken; everything stays in the game text.</Hint>
      </SettingsGroup>
      <SettingsGroup title="Audio alerts">
        <div className="settings-row">
          <span>Alert volume ({volume}%)</span>
          <input
            type="range"
            min={0}
            max={100}
            step={5}
            aria-label="Alert volume"
            value={volume}
            onChange={(event) => onPrefs({ ...prefs, alertVolume: Number(event.target.value) })}
          />
        </div>
        <Hint>
          Set volume to zero to mute game audio and client alerts. These previews use the default sounds.
          Manage individual sounds and triggers under Profiles.
        </Hint>
        <div className="settings-inline">
          <button type="button" disabled={volume === 0} onClick={() => playTone('ding', volume)}>
            Preview tell sound
          </button>
          <button type="button" disabled={volume === 0} onClick={() => playTone('urgent', volume)}>
            Preview low-health sound
          </button>
        </div>
      </SettingsGroup>
    </>
  );
}
