/**
 * The game's own music and sound settings, changed with the game's commands: the master's music and the
 * focused character's sounds. Every control sends one exact command line; the game answers with its new
 * settings, which the controls then show.
 */
import { useState } from 'react';
import type { GameSession } from '../session/gameSession';
import { statusName, type SessionData } from '../session/sessionData';
import { alertNames, type AlertName, type MediaSettings } from '../session/sessionDataMedia';
import { useSessionData } from '../character/viewHooks';
import './media.css';

/** What the panel needs of a session: its data and the one road for exact command lines. */
export type SettingsSession = Pick<GameSession, 'id' | 'data' | 'onData' | 'sendLines'>;

export interface MediaSettingsPanelProps {
  readonly musicSession?: SettingsSession;
  readonly soundSession?: SettingsSession;
}

export const mediaPanelTexts = {
  noMusic: 'Connect your master character to a game that supports MUSIC to change the soundtrack.',
  noSounds: 'Connect a character to a game that supports SOUNDS to change their alerts.',
} as const;

/** The labels of the game's alerts, in the order the game lists them. */
export const alertLabels: Readonly<Record<AlertName, string>> = {
  level: 'Level gained',
  fade: 'Spell fading',
  lowhp: 'Low health',
  hit: 'Successful hit',
};

const TRACKS = 25;

/** A command goes out only while connected and never at a password prompt, where it would be taken as one. */
function commandSender(session: SettingsSession, data: SessionData) {
  return (line: string) => {
    if (data.state === 'connected' && !data.passwordPrompt) session.sendLines([line]);
  };
}

const onOff = (on: boolean) => (on ? 'on' : 'off');

/**
 * A slider that follows the game's value; while it is dragged it only moves, and on release it sends the
 * chosen value when that differs from the game's.
 */
function VolumeSlider(props: {
  readonly name: string;
  readonly value: number;
  readonly onRelease: (value: number) => void;
}) {
  // The value dragged to, kept only while the game still reports the value the drag started from.
  const [drag, setDrag] = useState<{ readonly value: number; readonly from: number } | null>(null);
  const shown = drag !== null && drag.from === props.value ? drag.value : props.value;
  const release = () => {
    if (shown !== props.value) props.onRelease(shown);
  };
  return (
    <label className="media-volume">
      <span>{props.name}</span>
      <input
        type="range"
        aria-label={`${props.name} volume`}
        min={0}
        max={100}
        step={1}
        value={shown}
        onChange={(event) => setDrag({ value: Number(event.currentTarget.value), from: props.value })}
        onPointerUp={release}
        onKeyUp={release}
        onBlur={release}
      />
      <output>{`${shown}%`}</output>
    </label>
  );
}

function trackLabel(track: number, settings: MediaSettings): string {
  const number = String(track).padStart(2, '0');
  const title = settings.tracks?.[track - 1];
  return title === undefined ? number : `${number} · ${title}`;
}

function MusicGroup({ session }: { readonly session: SettingsSession }) {
  const data = useSessionData(session);
  const [track, setTrack] = useState(1);
  const settings = data.mediaSettings;
  if (settings === undefined) return <p className="hint">{mediaPanelTexts.noMusic}</p>;
  const send = commandSender(session, data);
  const sampleable = Number.isInteger(track) && track >= 1 && track <= TRACKS;
  return (
    <fieldset className="media-group">
      <legend>{`Music · ${statusName(data) ?? ''} (master)`}</legend>
      <label>
        <input
          type="checkbox"
          checked={settings.music}
          onChange={(event) => send(`music ${onOff(event.currentTarget.checked)}`)}
        />
        Play game music
      </label>
      <VolumeSlider name="Music" value={settings.musicVolume} onRelease={(v) => send(`music volume ${v}`)} />
      <div className="media-row">
        <label>
          Preview track{' '}
          <select
            aria-label="Preview track"
            value={track}
            onChange={(event) => setTrack(Number(event.currentTarget.value))}
          >
            {Array.from({ length: TRACKS }, (_, index) => (
              <option key={index} value={index + 1}>
                {trackLabel(index + 1, settings)}
              </option>
            ))}
          </select>
        </label>
        <button type="button" disabled={!sampleable} onClick={() => send(`music test ${track}`)}>
          Play sample
        </button>
        {settings.tracks === undefined && (
          <button type="button" onClick={() => send('music list')}>
            List tracks in game
          </button>
        )}
      </div>
    </fieldset>
  );
}

function SoundsGroup({ session }: { readonly session: SettingsSession }) {
  const data = useSessionData(session);
  const settings = data.mediaSettings;
  if (settings === undefined) return <p className="hint">{mediaPanelTexts.noSounds}</p>;
  const send = commandSender(session, data);
  return (
    <fieldset className="media-group">
      <legend>{`Game sounds · ${statusName(data) ?? ''}`}</legend>
      <label>
        <input
          type="checkbox"
          checked={settings.sounds}
          onChange={(event) => send(`sounds ${onOff(event.currentTarget.checked)}`)}
        />
        Play game sounds
      </label>
      <VolumeSlider name="Sound" value={settings.soundVolume} onRelease={(v) => send(`sounds volume ${v}`)} />
      {alertNames.map((alert) => (
        <div className="media-row" key={alert}>
          <label>
            <input
              type="checkbox"
              checked={settings.alerts[alert]}
              onChange={(event) => send(`sounds ${alert} ${onOff(event.currentTarget.checked)}`)}
            />
            {alertLabels[alert]}
          </label>
          <button
            type="button"
            aria-label={`Preview ${alertLabels[alert]}`}
            onClick={() => send(`sounds test ${alert}`)}
          >
            Preview
          </button>
        </div>
      ))}
    </fieldset>
  );
}

/** The "Music & sounds" settings: the master's music, then the focused character's sounds. */
export function MediaSettingsPanel({ musicSession, soundSession }: MediaSettingsPanelProps) {
  return (
    <div className="media-settings">
      {musicSession ? (
        <MusicGroup key={musicSession.id} session={musicSession} />
      ) : (
        <p className="hint">{mediaPanelTexts.noMusic}</p>
      )}
      {soundSession ? (
        <SoundsGroup key={soundSession.id} session={soundSession} />
      ) : (
        <p className="hint">{mediaPanelTexts.noSounds}</p>
      )}
    </div>
  );
}
