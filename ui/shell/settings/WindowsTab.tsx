import { isDesktop } from '../../host';
import { capitalized, linkChoices, maxLinkedNames, toggledLinkedName } from './linkedNames';
import { CheckRow, ChoiceRow, Hint, SettingsGroup } from './settingsControls';
import type { PrefsTabProps } from './prefsTab';

const followerChoices = [
  ['limited', 'Limited: leave room descriptions to the master'],
  ['all', 'Show everything, like the master window'],
] as const;

const popoutChoices = [
  ['top', 'Stay on top of other windows'],
  ['normal', 'Behave like ordinary windows'],
] as const;

function SessionLinkGroup({
  prefs,
  onPrefs,
  characterNames,
}: PrefsTabProps & { readonly characterNames: readonly string[] }) {
  const linked = prefs.linkedNames;
  const names = linkChoices(characterNames, linked);
  const full = linked.length >= maxLinkedNames;
  return (
    <SettingsGroup title="Session link">
      <CheckRow
        label="Play linked characters in one window"
        checked={prefs.linkedPlay}
        onChange={(linkedPlay) => onPrefs({ ...prefs, linkedPlay })}
      />
      <Hint>
        Linked characters share one window that shows the master. The menu beside the command line switches
        whose screen you see and as whom you type; the others keep playing on their autopilot. A character
        added later joins once it has logged in.
      </Hint>
      {prefs.linkedPlay && (
        <>
          {names.length === 0 ? (
            <p className="settings-note">Log in characters to choose them here.</p>
          ) : (
            <div className="settings-inline">
              {names.map((name) => {
                const ticked = linked.includes(name);
                return (
                  <CheckRow
                    key={name}
                    label={capitalized(name)}
                    checked={ticked}
                    disabled={!ticked && full}
                    onChange={(on) => onPrefs({ ...prefs, linkedNames: toggledLinkedName(linked, name, on) })}
                  />
                );
              })}
            </div>
          )}
          <Hint>
            Tick up to four characters to link. With none ticked, every character window (up to four) is
            linked.
          </Hint>
        </>
      )}
    </SettingsGroup>
  );
}

export function WindowsTab({
  prefs,
  onPrefs,
  characterNames,
}: PrefsTabProps & { readonly characterNames: readonly string[] }) {
  return (
    <>
      <SessionLinkGroup prefs={prefs} onPrefs={onPrefs} characterNames={characterNames} />
      <SettingsGroup title="Windows">
        <ChoiceRow
          label="Follower windows"
          value={prefs.followersShowAll ? 'all' : 'limited'}
          choices={followerChoices}
          onChange={(choice) => onPrefs({ ...prefs, followersShowAll: choice === 'all' })}
        />
        <Hint>Takes effect at once, in popped-out windows too.</Hint>
        <CheckRow
          label="Show a typing line under the chat panel"
          checked={prefs.chatInput}
          onChange={(chatInput) => onPrefs({ ...prefs, chatInput })}
        />
        <Hint>
          A popped-out chat always has its own typing line. Drag the bars beside the side panel, above the
          chat and between character windows to resize them.
        </Hint>
        <CheckRow
          label="Also show communications in normal MUD text"
          checked={prefs.channelsInMud}
          onChange={(channelsInMud) => onPrefs({ ...prefs, channelsInMud })}
        />
        <Hint>Channels still appear in Chat.</Hint>
        {isDesktop && (
          <ChoiceRow
            label="Pop-out windows"
            value={prefs.popoutsOnTop ? 'top' : 'normal'}
            choices={popoutChoices}
            onChange={(choice) => onPrefs({ ...prefs, popoutsOnTop: choice === 'top' })}
          />
        )}
        <Hint>
          {isDesktop
            ? 'If a pop-out goes missing, its button in the top bar (for example "Chat window") brings it back to the front.'
            : 'Extra windows are browser pop-ups: allow pop-ups for this site. This main tab owns the connections and must stay open. Browsers decide where extra windows go and may pause tabs in the background.'}
        </Hint>
      </SettingsGroup>
    </>
  );
}
