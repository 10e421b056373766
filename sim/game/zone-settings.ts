/**
 * A zone's settings as builders change them: its name, the minutes between its resets and when it resets,
 * whether rooms show their obvious exits, whether the mortal Library hides it, and its forged-gear drop rule.
 * The name and the Library switch live on the zone's definition, the rest here.
 */
import { forgeThemes } from './builder-catalogue';
import type { ZoneDef } from './world-types';

/** Reset modes: never, only with no player in the zone, always. */
export const NEVER_RESETS = 0;
export const RESETS_WHEN_EMPTY = 1;
export const ALWAYS_RESETS = 2;

/** The cap of every rule a builder sets here; a mobile's own rule may choose another. */
const FORGE_CAP = 'ultra';

export interface ZoneForgeRule {
  theme: string;
  /** Tenths of a percent, 1 to 1,000. */
  chance: number;
  cap: string;
}

export interface ZoneSettings {
  lifespan: number;
  mode: number;
  autoexits: boolean;
  forge: ZoneForgeRule | null;
}

export const MAX_ZONE_NAME = 60;
export const MAX_LIFESPAN = 9999;

export type SettingResult = { ok: true; message: string } | { ok: false; message: string };

const whole = (value: string): number | undefined => (/^\d+$/.test(value) ? Number(value) : undefined);

const onOff = (value: string): boolean | undefined =>
  value === 'on' ? true : value === 'off' ? false : undefined;

/** Reads a rule "<theme> <chance>%", the chance in percent with at most one decimal. */
function forgeRule(value: string): ZoneForgeRule | string {
  const match = /^(\S+)\s+(\d+(?:\.\d)?)%?$/.exec(value);
  if (!match) return 'Give the forged gear rule as a look and a chance, like "ember 8%", or "off".';
  const [, theme, percent] = match;
  if (!forgeThemes.includes(theme)) return `There is no forged gear look ${theme}.`;
  const chance = Math.round(Number(percent) * 10);
  if (chance < 1 || chance > 1000) return 'The forged gear chance must be from 0.1 to 100 percent.';
  return { theme, chance, cap: FORGE_CAP };
}

/** Changes one setting of a zone from its text. */
export function setZoneSetting(
  zone: ZoneDef,
  settings: ZoneSettings,
  field: unknown,
  raw: unknown,
): SettingResult {
  const value = typeof raw === 'number' ? String(raw) : typeof raw === 'string' ? raw.trim() : '';
  const refused = (message: string): SettingResult => ({ ok: false, message });
  switch (field) {
    case 'name': {
      const name = value.replace(/~/g, '');
      if (name === '') return refused('A zone needs a name.');
      if (name.length > MAX_ZONE_NAME) return refused(`A zone name has at most ${MAX_ZONE_NAME} characters.`);
      zone.name = name;
      return { ok: true, message: `Zone ${zone.vnum} is now called ${name}.` };
    }
    case 'lifespan': {
      const minutes = whole(value);
      if (minutes === undefined || minutes < 1 || minutes > MAX_LIFESPAN)
        return refused(`The minutes between resets must be from 1 to ${MAX_LIFESPAN}.`);
      settings.lifespan = minutes;
      return { ok: true, message: `Zone ${zone.vnum} resets every ${minutes} minutes.` };
    }
    case 'mode': {
      const mode = whole(value);
      if (mode === undefined || mode > ALWAYS_RESETS)
        return refused(`Reset mode ${value} is not one the game knows.`);
      settings.mode = mode;
      return { ok: true, message: `Reset mode ${mode} set.` };
    }
    case 'autoexits':
    case 'codexhidden': {
      const on = onOff(value);
      if (on === undefined) return refused(`Give ${field} as on or off.`);
      if (field === 'autoexits') settings.autoexits = on;
      else zone.codexHidden = on;
      return { ok: true, message: `${field} ${value}.` };
    }
    case 'forge': {
      if (value === 'off') {
        settings.forge = null;
        return { ok: true, message: 'Forged gear is off in this zone.' };
      }
      const rule = forgeRule(value);
      if (typeof rule === 'string') return refused(rule);
      settings.forge = rule;
      return { ok: true, message: `Forged gear: ${rule.theme}, ${rule.chance / 10}%.` };
    }
    default:
      return refused(`A zone has no setting ${String(field)}.`);
  }
}
