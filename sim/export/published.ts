import {
  buildCatalog,
  describeZone,
  type ExportCatalog,
  type ExportFiles,
  type ZoneForgeLookup,
} from './files';
import type { JsonObject } from '../json';
import type { WorldDef } from '../game/world-types';
import { SharedWorldMap } from './world-map';

export type ExportScope = 'public' | 'private';

/**
 * The export the game serves now. A builder's save publishes a new revision of the same world; a test can
 * have that happen right after a given file is read, so that a client reading the revision twice sees it
 * change in between.
 */
export class PublishedExports implements ExportCatalog {
  private catalog: ExportCatalog;
  /** The implementors' shared world map layout, published into every revision's zone information. */
  readonly worldMap: SharedWorldMap;
  private changeAfter: string | undefined;
  /** UTF-8 bytes of the private files, kept for the chunked reads of one revision. */
  private bytes = new Map<string, Buffer>();

  /**
   * `world` is the world the game plays, so a new revision shows what builders changed since; `forgeOf` gives
   * a zone's forged-loot rule for the zones whose world map entry shows it.
   */
  constructor(
    private readonly world: WorldDef,
    private readonly forgeOf: ZoneForgeLookup = () => null,
  ) {
    this.worldMap = new SharedWorldMap(world);
    this.catalog = buildCatalog(this.worldMap.publish(world), undefined, forgeOf);
  }

  get built(): number {
    return this.catalog.built;
  }

  get public(): ExportFiles {
    return this.catalog.public;
  }

  get private(): ExportFiles {
    return this.catalog.private;
  }

  /** One served file, as a client reads it. */
  read(scope: ExportScope, name: string): string | undefined {
    const text = this.catalog[scope].get(name);
    if (text !== undefined && this.changeAfter === name) {
      this.changeAfter = undefined;
      this.republish();
    }
    return text;
  }

  /** One private file as UTF-8 bytes, as the chunked export reads it. */
  readBytes(name: string): Buffer | undefined {
    const text = this.read('private', name);
    if (text === undefined) return undefined;
    const kept = this.bytes.get(name);
    if (kept) return kept;
    const encoded = Buffer.from(text, 'utf8');
    this.bytes.set(name, encoded);
    return encoded;
  }

  /** A new revision of the world's export. */
  republish(): void {
    this.catalog = buildCatalog(this.worldMap.publish(this.world), this.catalog.built + 1, this.forgeOf);
    this.bytes = new Map();
  }

  /** A zone's world map information as the next revision would publish it, with the game's suggested bosses. */
  describeZone(vnum: number): { info: JsonObject; suggested: JsonObject[] } | undefined {
    return describeZone(this.worldMap.publish(this.world), vnum, this.forgeOf);
  }

  /** Publishes a new revision right after the next read of `name`. */
  republishAfterNextRead(name: string): void {
    this.changeAfter = name;
  }
}
