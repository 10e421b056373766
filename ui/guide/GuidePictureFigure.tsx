/** An annotated screenshot: the picture with numbered badges, its caption and what each badge points at. */
import { guidePictures } from './guidePictures';
import type { GuidePictureKey } from '../components/guideTopics';

/** The width the screenshots are taken at; the figure scales them to the panel. */
const NOMINAL_WIDTH = 1200;

export function GuidePictureFigure({ picture }: { readonly picture: string }) {
  if (!Object.hasOwn(guidePictures, picture)) return null;
  const { alt, caption, markers } = guidePictures[picture as GuidePictureKey];
  const url = `/guide/${picture}.jpg`;
  return (
    <figure className="guide-figure">
      <a
        className="guide-figure-link"
        href={url}
        target="_blank"
        rel="noopener noreferrer"
        aria-label={`Open ${picture} screenshot at full size`}
      >
        <img src={url} alt={alt} width={NOMINAL_WIDTH} />
        {markers.map((marker, index) => (
          <span
            key={index}
            className="guide-badge"
            aria-hidden="true"
            style={{ left: `${marker.x}%`, top: `${marker.y}%` }}
          >
            {index + 1}
          </span>
        ))}
      </a>
      <figcaption>
        {caption}
        <ol className="guide-marker-list">
          {markers.map((marker, index) => (
            <li key={index}>{marker.label}</li>
          ))}
        </ol>
      </figcaption>
    </figure>
  );
}
