import { refuse, type RequestFamily } from './family';

const FILE_NAME = /^[a-z0-9_-]+\.json$/;

/**
 * "Library.Get" {file}: one public export file as text. It needs no login, since the client asks
 * for it on a short connection of its own.
 */
export const libraryRequests: RequestFamily = {
  'Library.Get': {
    transports: ['engine'],
    handle: ({ exports }, params) => {
      const file = params['file'];
      if (typeof file !== 'string' || !FILE_NAME.test(file))
        return refuse('The reference file name is not valid.');
      const content = exports.read('public', file);
      if (content === undefined) return refuse(`There is no reference file named ${file}.`);
      return { ok: true, data: { file, content } };
    },
  },
};
