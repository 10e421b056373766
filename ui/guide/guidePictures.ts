import type { GuidePictureKey } from './guideTopics';

/** A numbered badge on a guide picture. */
export interface GuidePictureMarker {
  /** The badge's centre, in percent of the picture's width and height, to at most one decimal. */
  readonly x: number;
  readonly y: number;
  /** What the badge points at. */
  readonly label: string;
}

export interface GuidePicture {
  readonly alt: string;
  /** One sentence under the picture. */
  readonly caption: string;
  readonly markers: readonly GuidePictureMarker[];
}

/** The picture files are "/guide/<key>.jpg" among the embedded assets. */
export const guidePictures: Readonly<Record<GuidePictureKey, GuidePicture>> = {
  main: {
    alt: 'The main window before a character is connected.',
    caption: 'The main window before any character is connected.',
    markers: [
      { x: 10, y: 3, label: 'Add a character; up to four play at once.' },
      { x: 30, y: 3, label: 'New Players opens this guide.' },
      { x: 50, y: 3, label: 'Map and Library.' },
      { x: 80, y: 3, label: 'Settings and Profiles.' },
    ],
  },
  settings: {
    alt: 'The Settings dialog at its General section, with the typing options.',
    caption: 'Settings, General section: how typed commands are handled.',
    markers: [
      { x: 10, y: 30, label: 'The section list.' },
      { x: 50, y: 30, label: 'The command stacking character; a semicolon by default.' },
      { x: 50, y: 50, label: 'What the input does after sending.' },
      { x: 50, y: 90, label: 'Where you type.' },
    ],
  },
  profiles: {
    alt: 'The profiles window on its Triggers tab, showing the Everyone profile.',
    caption: 'The profiles window, Triggers tab, with the Everyone profile chosen.',
    markers: [
      { x: 30, y: 10, label: 'The tabs Triggers, Aliases, Requests, Autopilot and Keys.' },
      { x: 10, y: 20, label: 'The profile choice.' },
      { x: 40, y: 20, label: 'New, Copy, Export and Import.' },
      { x: 50, y: 40, label: "New trigger, and each row's enable box and Edit." },
    ],
  },
  map: {
    alt: 'The full map of a made-up zone with a locked door, one-way exits and a deathtrap.',
    caption: 'The full map: a made-up zone with a locked door, one-way exits and a deathtrap.',
    markers: [
      { x: 10, y: 5, label: 'Zone and character choice.' },
      { x: 30, y: 5, label: 'Floor choice.' },
      { x: 85, y: 30, label: 'Mobs and Items of the zone.' },
      { x: 85, y: 80, label: 'The legend.' },
      { x: 50, y: 50, label: 'A deathtrap; routes avoid it.' },
    ],
  },
  library: {
    alt: 'The library with a made-up item defined in one zone and obtained in another.',
    caption: 'The library: an item defined in one zone and obtained in another.',
    markers: [
      { x: 10, y: 5, label: 'Zone choice.' },
      { x: 40, y: 5, label: 'Search and filters.' },
      { x: 30, y: 40, label: 'A result.' },
      { x: 75, y: 40, label: 'Details with source links.' },
    ],
  },
};
