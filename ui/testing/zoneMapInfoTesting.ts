/**
 * A game that answers the world map information of zone 32 (the Glimmer Cave) on the engine interface from
 * its own record: each change is kept as the game keeps it, or refused with the sentence the test sets.
 */
import { ScriptedSession } from './builderTesting';

const goblin = { vnum: 3262, name: 'a goblin', level: 4 };
const chief = { vnum: 3263, name: 'the goblin chieftain', level: 8 };
const spider = { vnum: 3260, name: 'a cave spider', level: 3 };

export const caveMobs = { goblin, chief, spider };

type Info = Record<string, unknown>;

export class MapInfoGame {
  info: Info = {
    town: false,
    about: 'Crystal-lit tunnels.',
    place: 'world',
    artwork: 'cave',
    bosses: [chief],
    averageLevel: 5,
    minLevel: 3,
    maxLevel: 8,
    forge: 'hide',
  };
  refuse = '';
  readonly session = new ScriptedSession('s1', 'direct', async (method, params) => {
    const events: { package: string; data: unknown }[] = [];
    if (method === 'Builder.Zone.Map.Set') {
      events.push({
        package: 'Builder.Result',
        data: { ok: this.refuse === '', message: this.refuse || 'Done.' },
      });
      if (this.refuse === '') this.apply(String(params.field), String(params.value));
    }
    events.push({ package: 'Builder.Zone.Map', data: this.reply() });
    return { events };
  });

  reply() {
    return {
      zone: 32,
      info: this.info,
      mobs: [spider, goblin, chief],
      suggest: { bosses: [chief] },
      forge: { theme: 'frost', chance: 2.5, cap: 'ultra' },
    };
  }

  private apply(field: string, value: string) {
    const byVnum = (vnum: string) => [spider, goblin, chief].find((mob) => String(mob.vnum) === vnum);
    const changes: Record<string, () => Info> = {
      levels: () => ({ levelOverride: value === 'auto' ? null : value.split(' ').map(Number) }),
      about: () => ({ about: value === 'none' ? '' : value }),
      bosses: () => ({
        bosses: value === 'auto' ? [chief] : value === 'none' ? [] : value.split(' ').map(byVnum),
      }),
      artwork: () => ({ artwork: value === 'none' ? null : value }),
      forge: () => ({ forge: value }),
      place: () => ({ place: value }),
    };
    this.info = { ...this.info, ...changes[field]() };
  }

  /** The changes sent, as field and value. */
  changes() {
    return this.session.requests
      .filter((sent) => sent.pkg === 'Builder.Zone.Map.Set')
      .map(({ data }) => [data.field, data.value]);
  }
}
