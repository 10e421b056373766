/**
 * The world-map information editor: what players see when they hover a zone on the world map. It reads the
 * zone's information from the game and sends every change at once, taking the information the game sends
 * back as what it shows; nothing is kept here between changes.
 */
import { useEffect, useId, useState } from 'react';
import type { BuilderClient } from '../../session/builder/builderClient';
import { zoneMap, zoneMapSet } from '../../session/builder/directRequests';
import { zoneArtworkKinds } from '../../map/artworkKinds';
import { forgedLootText, ZoneCard } from '../../map/views/ZoneCard';
import { artworkLabel, type ZonePlace } from '../../map/zoneInfo';
import {
  averageLevelText,
  bossChoices,
  bossesValue,
  MAP_INFO_STATUS,
  MAX_ABOUT,
  MAX_BOSSES,
  MAX_SHOWN_LEVEL,
  overrideFields,
  overrideValue,
  parseZoneMapInfo,
  previewZone,
  suggestionDiffers,
  suggestionTitle,
  typedAbout,
  type ZoneMapInfo,
} from './zoneMapInfo';
import '../forms/fields/fields.css';
import './zoneMapInfo.css';

export interface ZoneMapInfoEditorProps {
  /** The builder client of a session on the engine interface; others are refused by the requests. */
  readonly client: BuilderClient;
  readonly zone: number;
  /** The zone's name, for the preview card. */
  readonly zoneName: string;
}

const TITLE = 'World map info · what players see when they hover this zone';

const placements: readonly [ZonePlace, string][] = [
  ['world', 'On the world map'],
  ['shelf', 'On the "Elsewhere" shelf (not reachable on foot)'],
  ['hidden', 'Hidden from the world map'],
];

/** The override's two fields: the label before each and the field it edits. */
const rangeFields = [
  ['Display range override', 'low'],
  ['to', 'high'],
] as const;

const messageOf = (error: unknown) => (error instanceof Error ? error.message : String(error));

/** What the fields hold between changes: the typed override, the typed description and the chosen boss. */
interface Fields {
  readonly low: string;
  readonly high: string;
  readonly about: string;
  readonly boss: string;
}

interface Read {
  readonly client: BuilderClient;
  readonly zone: number;
  readonly map?: ZoneMapInfo;
  readonly error?: string;
  readonly fields: Fields;
  /** The last change's message. */
  readonly status: string;
}

const noFields: Fields = { low: '', high: '', about: '', boss: '' };

function fieldsOf(map: ZoneMapInfo): Fields {
  const [low, high] = overrideFields(map.info);
  return { low, high, about: map.info.about, boss: '' };
}

export function ZoneMapInfoEditor({ client, zone, zoneName }: ZoneMapInfoEditorProps) {
  const headingId = useId();
  const [read, setRead] = useState<Read | null>(null);
  const [busy, setBusy] = useState(false);

  useEffect(() => {
    let current = true;
    const failed = (error: unknown) => ({
      client,
      zone,
      error: messageOf(error),
      fields: noFields,
      status: '',
    });
    zoneMap(client, zone).then(
      (data) => {
        if (!current) return;
        try {
          const map = parseZoneMapInfo(data);
          setRead({ client, zone, map, fields: fieldsOf(map), status: '' });
        } catch (error) {
          setRead(failed(error));
        }
      },
      (error: unknown) => {
        if (current) setRead(failed(error));
      },
    );
    return () => {
      current = false;
    };
  }, [client, zone]);

  // Information read for another zone or connection is not this zone's.
  const shown = read !== null && read.client === client && read.zone === zone ? read : null;
  if (!shown?.map) {
    return (
      <section className="form-section zc-mapinfo" aria-labelledby={headingId}>
        <h3 id={headingId}>World map info</h3>
        {shown?.error !== undefined ? (
          <p className="form-error">{shown.error}</p>
        ) : (
          <p className="form-hint">Loading…</p>
        )}
      </section>
    );
  }
  const { map, fields } = shown;
  const { info } = map;
  const { low, high, about } = fields;
  const edit = (patch: Partial<Fields>) => setRead({ ...shown, fields: { ...fields, ...patch } });

  const change = async (field: string, value: string, success: string) => {
    if (busy) return;
    setBusy(true);
    const settled = (status: string, next?: ZoneMapInfo) =>
      setRead((now) =>
        now?.client === client && now.zone === zone
          ? { ...now, status, ...(next && { map: next, fields: fieldsOf(next) }) }
          : now,
      );
    try {
      const outcome = await zoneMapSet(client, zone, field, value);
      settled(outcome.ok ? success : outcome.message, outcome.data && parseZoneMapInfo(outcome.data));
    } catch (error) {
      settled(messageOf(error));
    } finally {
      setBusy(false);
    }
  };

  const override = overrideValue(low, high);
  const bossVnums = info.bosses.map((boss) => boss.vnum);
  const choices = bossChoices(map);
  const trimmedAbout = about.trim();
  return (
    <section className="form-section zc-mapinfo" aria-labelledby={headingId} aria-busy={busy}>
      <h3 id={headingId}>{TITLE}</h3>
      <p className="zc-mapinfo__level">
        Avg level: <strong>{averageLevelText(info)}</strong>
      </p>
      {!info.town && (
        <div className="form-row">
          {rangeFields.map(([label, key]) => (
            <label key={key} className="form-check">
              {label}
              <input
                type="number"
                className="zc-mapinfo__level-input"
                min={1}
                max={MAX_SHOWN_LEVEL}
                value={fields[key]}
                disabled={busy}
                onChange={(event) => edit({ [key]: event.target.value })}
              />
            </label>
          ))}
          <button
            type="button"
            disabled={busy || override === undefined}
            onClick={() => override && void change('levels', override, 'Display range override saved.')}
          >
            Save override
          </button>
          {info.levelOverride && (
            <button
              type="button"
              disabled={busy}
              onClick={() => void change('levels', 'auto', 'Automatic range restored.')}
            >
              Use automatic
            </button>
          )}
          <p className="form-hint">
            {info.levelOverride && `Override ${info.levelOverride[0]}–${info.levelOverride[1]}. `}
            Average and actual mob extremes stay calculated by the game.
          </p>
        </div>
      )}
      <label className="form-field">
        <span className="form-field__label">Artwork / terrain style</span>
        <select
          aria-label="Zone artwork style"
          value={info.artwork ?? 'none'}
          disabled={busy}
          onChange={(event) => void change('artwork', event.target.value, 'Artwork saved.')}
        >
          <option value="none">Default outline</option>
          {zoneArtworkKinds.map((kind) => (
            <option key={kind} value={kind}>
              {artworkLabel(kind)}
            </option>
          ))}
        </select>
      </label>
      <div className="zc-mapinfo__bosses">
        <span className="form-field__label">Bosses</span>
        {info.bosses.length === 0 ? (
          <p className="form-hint">none</p>
        ) : (
          <ul>
            {info.bosses.map((boss) => (
              <li key={boss.vnum}>
                {boss.name} L{boss.level} #{boss.vnum}{' '}
                <button
                  type="button"
                  aria-label={`Remove ${boss.name}`}
                  disabled={busy}
                  onClick={() =>
                    void change(
                      'bosses',
                      bossesValue(bossVnums.filter((vnum) => vnum !== boss.vnum)),
                      'Boss removed.',
                    )
                  }
                >
                  ×
                </button>
              </li>
            ))}
          </ul>
        )}
        <div className="form-row">
          <select
            aria-label="Add a boss from this zone"
            value={fields.boss}
            disabled={busy || choices.length === 0}
            onChange={(event) => edit({ boss: event.target.value })}
          >
            <option value="">Add a boss from this zone…</option>
            {choices.map((mob) => (
              <option key={mob.vnum} value={mob.vnum}>
                {mob.name} (L{mob.level}, #{mob.vnum})
              </option>
            ))}
          </select>
          <button
            type="button"
            disabled={busy || fields.boss === '' || bossVnums.length >= MAX_BOSSES}
            onClick={() =>
              void change('bosses', bossesValue([...bossVnums, Number(fields.boss)]), 'Boss added.')
            }
          >
            Add
          </button>
          {suggestionDiffers(map) && (
            <button
              type="button"
              title={suggestionTitle(map)}
              disabled={busy}
              onClick={() => void change('bosses', 'auto', 'Suggested bosses saved.')}
            >
              Use suggested ({map.suggested.length})
            </button>
          )}
        </div>
      </div>
      <label className="form-field">
        <span className="form-field__label">
          About the zone {[...about].length}/{MAX_ABOUT}
        </span>
        <textarea
          rows={3}
          value={about}
          placeholder="One or two sentences a player reads on the world map."
          disabled={busy}
          onChange={(event) => edit({ about: typedAbout(event.target.value) })}
        />
      </label>
      <div className="form-row">
        <button
          type="button"
          disabled={busy || trimmedAbout === '' || trimmedAbout === info.about}
          onClick={() => void change('about', trimmedAbout, 'Description saved.')}
        >
          Save description
        </button>
        {info.about !== '' && (
          <button
            type="button"
            disabled={busy}
            onClick={() => void change('about', 'none', 'Description cleared.')}
          >
            Clear
          </button>
        )}
      </div>
      <div className="form-row">
        <label className="form-check">
          <input
            type="checkbox"
            checked={map.forgeShown}
            disabled={busy}
            onChange={(event) =>
              void (event.target.checked
                ? change('forge', 'show', 'The forged loot line is shown.')
                : change('forge', 'hide', 'The forged loot line is hidden.'))
            }
          />{' '}
          Show forged loot
        </label>
        <span className="form-hint">
          {map.forge ? forgedLootText(map.forge) : 'No Forge drops in this zone (set them above).'}
        </span>
      </div>
      <label className="form-field">
        <span className="form-field__label">Placement</span>
        <select
          aria-label="Placement on the world map"
          value={info.place}
          disabled={busy}
          onChange={(event) => void change('place', event.target.value, 'Placement saved.')}
        >
          {placements.map(([place, label]) => (
            <option key={place} value={place}>
              {label}
            </option>
          ))}
        </select>
      </label>
      <div className="zc-mapinfo__preview">
        <span className="form-field__label">Preview</span>
        <ZoneCard zone={previewZone(zone, zoneName, map)} />
      </div>
      <p className="form-hint" role="status">
        {shown.status || MAP_INFO_STATUS}
      </p>
    </section>
  );
}
